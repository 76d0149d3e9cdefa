// bench_person_library [--persons 20000] [--orgs 50] [--turns 50] [--dir FOLDER]
//
// A person store of that many guests spread over a chain of organisations:
// how long one page turn of the guest table takes (a count and the shown
// page read from the store), beside the former turn that read the whole
// organisation again; how long the simulated back end takes to draw a
// feature from a capture; and how long deleting the top organisation with
// every organisation below it takes (one statement; the persons stay),
// beside the former walk that deleted each organisation in turn; and the
// guest "Del" road: a person deleted from an organisation's page, and after
// the organisations went, the search over every guest and a person deleted
// from its result.
#include "GuestTable.h"
#include "OrgTree.h"
#include "PersonDBInfo.h"
#include "SimFacePictures.h"
#include "SqlVisitorDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

// The former walk: the organisation and its descendants, one query a level.
QList<int> orgAndDescendants(SqlVisitorDatabase *store, int orgId)
{
    QList<int> pending = {orgId};
    QList<int> all;
    while (!pending.isEmpty()) {
        const int id = pending.takeFirst();
        if (all.contains(id))
            continue;
        all.append(id);
        QList<OrgInfo> children;
        store->queryChildOrgs(children, id);
        for (const OrgInfo &child : qAsConst(children))
            pending.append(child.orgId);
    }
    return all;
}

// Deletes the first shown person a few times over; the mean and the longest.
QString timeDeletions(GuestTable &table, int times)
{
    QElapsedTimer clock;
    qint64 total = 0, longest = 0;
    int done = 0;
    for (int i = 0; i < times; ++i) {
        clock.start();
        const bool deleted = table.deleteRow(0);
        const qint64 ns = clock.nsecsElapsed();
        if (!deleted)
            break;
        total += ns;
        longest = qMax(longest, ns);
        ++done;
    }
    return QStringLiteral("%1 ms on average, longest %2 ms (%3 deleted)")
        .arg(total / 1e6 / qMax(1, done), 0, 'f', 2)
        .arg(longest / 1e6, 0, 'f', 2)
        .arg(done);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.addOptions({{"persons", "guests in the store", "n", "20000"},
                     {"orgs", "organisations, in a chain below the first", "n", "50"},
                     {"turns", "page turns measured", "n", "50"},
                     {"dir", "folder of the store (a temporary one by default)", "path"}});
    args.process(app);
    const int persons = args.value("persons").toInt();
    const int orgs = qMax(1, args.value("orgs").toInt());
    const int turns = qMax(1, args.value("turns").toInt());
    const int deletions = 10;
    ZMessageBox::setAnswerHook([](const QString &, int, const QString &, int) { return int(ZMessageBox::Yes); });
    QTemporaryDir temp;
    QDir::setCurrent(args.isSet("dir") ? args.value("dir") : temp.path());
    QTextStream out(stdout);

    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    for (int o = 1; o <= orgs; ++o)
        store->addOrg(QStringLiteral("Org %1").arg(o), o, o - 1);
    QElapsedTimer clock;
    clock.start();
    QSqlDatabase::database(QStringLiteral("sqlite_vistor")).transaction();
    std::unique_ptr<PersonDBInfo> p(new PersonDBInfo);
    for (int i = 1; i <= persons; ++i) {
        p->reset();
        p->personId = i;
        p->org = (i % orgs) + 1;
        p->sex = i % 2;
        p->type = 1;
        Utf8Text::copy(p->name, QStringLiteral("Person %1").arg(i));
        Utf8Text::copy(p->certificate, QStringLiteral("C%1").arg(i));
        Utf8Text::copy(p->company, QStringLiteral("Unit %1").arg(i % 97));
        store->addPerson(*p, 512);
    }
    QSqlDatabase::database(QStringLiteral("sqlite_vistor")).commit();
    out << "stored " << persons << " persons with 2 kB features in " << clock.elapsed() << " ms\n";

    GuestTable table;
    table.resize(900, table.horizontalHeader()->sizeHint().height() + 10 * 40 + 20);
    table.show();
    clock.restart();
    table.showOrg(1);
    out << "first page of an organisation of " << table.paging().count() << " guests: " << clock.nsecsElapsed() / 1e6
        << " ms\n";
    clock.restart();
    for (int t = 0; t < turns; ++t)
        table.nextPage();
    out << "page turn: " << clock.nsecsElapsed() / 1e6 / turns << " ms on average (" << turns << " turns)\n";
    clock.restart();
    for (int t = 0; t < turns; ++t) {
        QList<PersonDBInfo> whole;
        store->queryPersonsByOrg(whole, 1);
    }
    out << "  the former turn (the whole organisation read): " << clock.nsecsElapsed() / 1e6 / turns << " ms\n";

    table.showOrg(1);
    out << "Del from the page of an organisation: " << timeDeletions(table, deletions) << "\n";

    const QString folder = QDir::current().filePath(QStringLiteral("captures"));
    const QImage capture(SimFacePictures::write(1, 1, folder));
    clock.restart();
    const int extractions = 50;
    for (int i = 0; i < extractions; ++i)
        SimFacePictures::feature(capture, 512);
    out << "simulated feature extraction: " << clock.nsecsElapsed() / 1e6 / extractions << " ms per capture\n";

    // The former walk on a copy of the store, then the store's own statement.
    const QString file = QDir::current().filePath(QStringLiteral("db_vistor.db"));
    const QString copy = file + QStringLiteral(".copy");
    SqlVisitorDatabase::release();
    QFile::remove(copy);
    QFile::copy(file, copy);
    store = SqlVisitorDatabase::instance();
    clock.restart();
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("sqlite_vistor"));
        const QList<int> all = orgAndDescendants(store, 1);
        db.transaction();
        QSqlQuery q(db);
        for (int id : all) {
            q.prepare(QStringLiteral("delete from orgtable where orgId=?"));
            q.addBindValue(id);
            q.exec();
        }
        db.commit();
    }
    const qint64 formerNs = clock.nsecsElapsed();
    SqlVisitorDatabase::release();
    QFile::remove(file);
    QFile::rename(copy, file);
    store = SqlVisitorDatabase::instance();
    clock.restart();
    store->deleteOrg(1);
    const qint64 deleteNs = clock.nsecsElapsed();
    int kept = 0;
    store->readGuests([&kept](const PersonDBInfo &) {
        ++kept;
        return true;
    });
    out << "deleting the " << orgs << " organisations: " << deleteNs / 1e6 << " ms; the former walk: "
        << formerNs / 1e6 << " ms; the " << kept << " guests stay\n";

    clock.restart();
    table.showSearch(GuestSearch());
    out << "search over every guest: " << clock.nsecsElapsed() / 1e6 << " ms, " << table.paging().count()
        << " found\n";
    out << "Del from the search result: " << timeDeletions(table, deletions) << "\n";
    SqlVisitorDatabase::release();
    return 0;
}
