// Measures the TV-wall store: saving a full 8 x 8 wall (64 bindings and 64
// virtual screens) in its one transaction, next to the same rows written as
// separate statements (each its own transaction, as the store wrote them
// before); removing a decoder's walls among many (with the reload); and the
// alarm linkage's virtual-screen lookup, alone and while the GUI thread saves
// and removes walls.
//
//   bench_tvwall_store [--walls N] [--lookups N]
//
// The store lives in a temporary folder. Times in microseconds, the shortest
// of five runs.

#include "TvWallManage.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// One stream over stdout, built on first use and shared by every line the run prints.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

void report(const QString &what, qint64 us, const QString &extra = QString())
{
    out() << what.leftJustified(52) << QString::number(us).rightJustified(10) << " us  " << extra << Qt::endl;
}

// Takes the word after the option's name. An option that is absent, or stands last with no value,
// gives the fallback; a value that is not a number gives 0 from toInt, which main's lower bounds
// then raise.
int argValue(const QStringList &args, const QString &name, int fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

// An 8 x 8 wall of that decoder in the edit state, every cell its own screen.
void editFullWall(TvWallManage *store, const QString &name, int decoder)
{
    // Only the store's edit state is filled here; nothing counts as saved until the caller runs
    // saveEditTvWall, which lets main keep this preparation out of the timed part.
    store->setEditMode(TvWallManage::EditNewWall);
    store->setEditNameNote(name, QString());
    store->setEditGrid(-1, 8, 8);
    store->setEditMaster(decoder);
    QList<VirtualScreenRecord> screens;
    // Cells run row by row: cell 10 is row 1, column 2, screen 11, and its virtual screen spans
    // 2048 to 3072 across and 1024 to 2048 down.
    for (int cell = 0; cell < 64; ++cell) {
        const QByteArray id = QByteArray::number(cell + 1);
        DecodingRecord d;
        d.deviceid = decoder;
        d.screen = cell + 1;
        d.row = cell / 8;
        d.col = cell % 8;
        Utf8Text::copy(d.decodeid, "out-" + id);
        // The binding and its virtual screen carry the same screenID, "1" to "64"; the lookups in
        // main ask for these same ids.
        Utf8Text::copy(d.screenID, id);
        store->updateEditDecoding(d);
        VirtualScreenRecord s;
        Utf8Text::copy(s.name, "virtualscreen_" + id);
        Utf8Text::copy(s.screenID, id);
        s.left = d.col * 1024;
        s.top = d.row * 1024;
        s.right = s.left + 1024;
        s.bottom = s.top + 1024;
        screens << s;
    }
    store->setEditVirtualScreens(screens);
}

// The same rows as separate statements, without a transaction.
void writeRowsSeparately(int wallId)
{
    // Borrows the connection registered as "tvwall" rather than adding one, so both forms write
    // through the same connection; false means it is not opened here if it is closed.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("tvwall"), false);
    QSqlQuery q(db);
    for (int cell = 0; cell < 64; ++cell) {
        // The values below are bound by position and must keep the order of the column list.
        // Preparing again for each row is part of the measured cost.
        q.prepare(QStringLiteral("insert into virtualScreen (name, screenID, tvSN, \"left\", \"top\", \"right\", "
                                 "\"bottom\", bgColor, bgImage) values (?,?,?,?,?,?,?,'','')"));
        for (const QVariant &v : QVariantList{QStringLiteral("virtualscreen"), QString::number(cell + 1), wallId, 0, 0,
                                              1024, 1024})
            q.addBindValue(v);
        q.exec();
        q.prepare(QStringLiteral("insert into decoding (tvSN, deviceid, channel, decodeid, planviewid, screen, "
                                 "\"row\", col, screenID) values (?,?,?,?,?,?,?,?,?)"));
        for (const QVariant &v : QVariantList{wallId, 9, -1, QStringLiteral("out"), -1, cell + 1, cell / 8, cell % 8,
                                              QString::number(cell + 1)})
            q.addBindValue(v);
        q.exec();
    }
    // With this row the wall comes to 129 statements: 64 virtual screens, 64 bindings and the wall
    // itself.
    q.prepare(QStringLiteral("insert into tvwall (name, tvsize, \"row\", col, active, note, master) "
                             "values (?,-1,8,8,1,'',9)"));
    q.addBindValue(QStringLiteral("separate %1").arg(wallId));
    q.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A value that is too small or unreadable is raised to 2 walls or 1000 lookups, so the median
    // and percentile below always have samples.
    const int walls = qMax(2, argValue(args, QStringLiteral("--walls"), 40));
    const int lookups = qMax(1000, argValue(args, QStringLiteral("--lookups"), 200000));
    QTemporaryDir dir;
    // Must come before the first instance() call: the store is given no path, and the working
    // folder is what puts it in the temporary one.
    QDir::setCurrent(dir.path());
    TvWallManage *store = TvWallManage::instance();
    if (!store->isOpen()) {
        out() << "the store does not open" << Qt::endl;
        return 1;
    }

    qint64 bestSave = LLONG_MAX, bestSeparate = LLONG_MAX;
    for (int run = 0; run < 5; ++run) {
        editFullWall(store, QStringLiteral("bench %1").arg(run), 1000 + run);
        QElapsedTimer t;
        // Started after the edit state is filled, so only the save is timed.
        t.start();
        store->saveEditTvWall();
        bestSave = qMin(bestSave, t.nsecsElapsed() / 1000);
        t.restart();
        // Wall numbers 5000 to 5004 keep the rows of each run apart.
        writeRowsSeparately(5000 + run);
        bestSeparate = qMin(bestSeparate, t.nsecsElapsed() / 1000);
    }
    report(QStringLiteral("save an 8 x 8 wall (one transaction)"), bestSave);
    // The divisor is at least 1, so a save measured as 0 us cannot divide by zero.
    report(QStringLiteral("the same rows as separate statements"), bestSeparate,
           QStringLiteral("%1x the transaction").arg(double(bestSeparate) / double(qMax<qint64>(bestSave, 1)), 0, 'f', 1));

    // Background walls spread over decoders 100 to 109; with the default 40, each has four.
    for (int i = 0; i < walls; ++i) {
        editFullWall(store, QStringLiteral("wall %1").arg(i), 100 + i % 10);
        store->saveEditTvWall();
    }
    qint64 bestRemove = LLONG_MAX;
    for (int run = 0; run < 5; ++run) {
        // The previous run removed decoder 77's wall, so each run saves a new one before its timer
        // starts.
        editFullWall(store, QStringLiteral("removed %1").arg(run), 77);
        store->saveEditTvWall();
        QElapsedTimer t;
        t.start();
        store->deleteTvWallsOfMaster(77);
        bestRemove = qMin(bestRemove, t.nsecsElapsed() / 1000);
    }
    // The 5 are the "bench" walls saved in the first loop.
    report(QStringLiteral("remove a decoder's wall among %1 (with reload)").arg(walls + 5), bestRemove);

    QList<TvWallRecord> all;
    store->getAllTvWalls(all);
    // No wall of decoder 77 is left and none of 88 exists yet, so the churn below does not remove
    // the wall looked up.
    const int wallId = all.isEmpty() ? 1 : all.first().id;
    // Used alone and again on the reader thread. The flag passed in is only ever cleared, so one
    // missed lookup in either run shows at the end.
    auto lookupRun = [&](std::atomic<bool> *busy) {
        std::vector<qint64> ns;
        ns.reserve(size_t(lookups));
        QElapsedTimer t;
        for (int i = 0; i < lookups; ++i) {
            t.start();
            // Goes round the ids "1" to "64"; building the id string is inside the timed span.
            const VirtualScreenRecord r = store->getVirtualScreen(wallId, QString::number(i % 64 + 1));
            ns.push_back(t.nsecsElapsed());
            if (r.tvSN != wallId)
                busy->store(false);
        }
        // With 200000 samples the median is element 100000 and the 99th percentile element 198000.
        std::sort(ns.begin(), ns.end());
        return std::make_pair(ns[ns.size() / 2], ns[ns.size() * 99 / 100]);
    };
    std::atomic<bool> consistent{true};
    const auto alone = lookupRun(&consistent);
    // The column in whole microseconds shows 0 for a lookup under 1000 ns, hence the nanoseconds
    // beside it.
    report(QStringLiteral("virtual-screen lookup alone (median, p99 ns)"), alone.first / 1000,
           QStringLiteral("median %1 ns, p99 %2 ns").arg(alone.first).arg(alone.second));
    std::atomic<bool> stop{false};
    // Written by the reader and read only after join(), so it needs no lock of its own.
    std::pair<qint64, qint64> busy;
    std::thread reader([&] {
        busy = lookupRun(&consistent);
        // Set last, so saves and removals go on until the reader's final lookup is done.
        stop = true;
    });
    int changes = 0;
    // The changes stay on the main thread, as in the client's GUI thread. Each round removes the
    // wall it saved, so the store does not grow while the lookups run.
    while (!stop.load()) {
        editFullWall(store, QStringLiteral("churn %1").arg(changes), 88);
        store->saveEditTvWall();
        store->deleteTvWallsOfMaster(88);
        ++changes;
    }
    reader.join();
    report(QStringLiteral("lookup while walls are saved and removed"), busy.first / 1000,
           QStringLiteral("median %1 ns, p99 %2 ns, %3 saves and removals, %4")
               .arg(busy.first)
               .arg(busy.second)
               .arg(changes)
               .arg(consistent.load() ? QStringLiteral("every lookup found its screen")
                                      : QStringLiteral("A LOOKUP MISSED ITS SCREEN")));
    // Comes after the join, so no lookup can still be using the store, and before dir goes out of
    // scope and deletes the folder.
    TvWallManage::destroyInstance();
    // Only a missed lookup fails the run here; slow times do not.
    return consistent.load() ? 0 : 1;
}
