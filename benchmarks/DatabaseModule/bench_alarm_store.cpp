// Measures the alarm store on a large file: batched inserts (alarm rows and
// their media rows in one transaction, as the event centre writes them once a
// second), and for several searches of the event-processing window the count,
// the first page, the deepest page reached by paging and by a jump, and a
// random deep jump. The store's times include filling the records; next to
// them the same page's ids by the store's statement and by the single select
// the store ran before its searches were split by index. The marked search
// is the window's opening one: the condition the stored-alarm list pins its
// marked alarms with and the statement the store's page runs, with its plan.
// --rows 10000000 measures the same at ten million alarms.
//
//   bench_alarm_store [--rows N] [--batch B] [--dir FOLDER]
//
// Without --dir the store lives in a temporary folder that is removed after;
// a store of at least N alarms in FOLDER is searched again without inserting.
// Rows are generated outside the timed sections; times are in microseconds,
// the shortest of five runs except for the walk through every page.

#include "AlarmSearchReference.h"
#include "AlarmSearchStatement.h"
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

const int kPage = 50;

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

void report(const QString &what, qint64 us, const QString &extra = QString())
{
    out() << what.leftJustified(46) << QString::number(us).rightJustified(10) << " us  " << extra << Qt::endl;
}

QString ratio(qint64 a, qint64 b)
{
    return QStringLiteral("%1x").arg(double(qMax<qint64>(a, 1)) / double(qMax<qint64>(b, 1)), 0, 'f', 2);
}

qint64 microseconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1000;
}

// Times formatted in UTC: local time would consult the time zone per row.
EventDBInfo makeAlarm(int i, const QDateTime &base)
{
    EventDBInfo e;
    Utf8Text::copy(e.alarmTime, base.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    static const int types[] = {1, 5, 50, 75, 100, 22};
    e.alarmType = types[i % 6];
    e.alarmSubType = e.alarmType == 50 ? 51 : e.alarmType;
    e.alarmLevel = 1 + i % 4;
    e.dev = 1 + i % 200;
    e.chan = 1 + i % 16;
    Utf8Text::copy(e.picture, QStringLiteral("alarmpic/%1.jpg").arg(i));
    return e;
}

struct Search
{
    QString name;
    EventDBInfo condition;
    bool showPlan = false; // how SQLite runs its first page
};

using AlarmSearchReference::anyCondition;

// One page through the store; its time in microseconds.
qint64 storePage(SqlEventDatabase *db, const EventDBInfo &c, int offset, int *delivered = nullptr)
{
    EventDBInfo *list = nullptr;
    int n = 0;
    int found = 0;
    QElapsedTimer t;
    t.start();
    db->queryAlarmsByPage(c, &list, &n, &found, offset, kPage);
    const qint64 us = microseconds(t);
    db->freeAlarms(list, n);
    if (delivered)
        *delivered = n;
    return us;
}

// The ids of one page by a statement and its values.
qint64 idsPage(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    q.setForwardOnly(true);
    QElapsedTimer t;
    t.start();
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    while (q.next())
        q.value(0);
    return microseconds(t);
}

// The page's ids by the former single select.
qint64 formerPage(const EventDBInfo &c, int offset)
{
    const SqlConditions where = AlarmSearchReference::conditions(c, true);
    return idsPage(AlarmSearchReference::pageSql(where), where.values() << kPage << offset);
}

// The page's ids by the statement the store's page runs, skipping offset rows.
qint64 newPage(const EventDBInfo &c, int offset)
{
    const AlarmSearchStatement::Statement page = AlarmSearchStatement(c, true).newestFirst(kPage, offset);
    return idsPage(page.sql, page.values);
}

// How SQLite runs the first page's statement, its steps joined by "; ".
QString firstPagePlan(const EventDBInfo &c)
{
    const AlarmSearchStatement::Statement page = AlarmSearchStatement(c, true).newestFirst(kPage, 0);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    q.prepare(QStringLiteral("explain query plan ") + page.sql);
    for (const QVariant &v : page.values)
        q.addBindValue(v);
    QStringList steps;
    if (q.exec()) {
        while (q.next())
            steps << q.value(3).toString();
    }
    return steps.join(QStringLiteral("; "));
}

qint64 formerCount(const EventDBInfo &c)
{
    const SqlConditions where = AlarmSearchReference::conditions(c, false);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    QElapsedTimer t;
    t.start();
    q.prepare(AlarmSearchReference::countSql(where));
    where.bind(q);
    q.exec();
    q.next();
    return microseconds(t);
}

// The shortest of a few runs: the machine's other work only ever adds time.
template <class F>
qint64 shortest(F run)
{
    qint64 best = run();
    for (int i = 1; i < 5; ++i)
        best = qMin(best, run());
    return best;
}

void measure(SqlEventDatabase *db, Search s, QRandomGenerator &random)
{
    out() << Qt::endl << "search: " << s.name << Qt::endl;
    int count = 0;
    int newest = 0;
    const qint64 countUs = shortest([&] {
        QElapsedTimer t;
        t.start();
        db->getAlarmCount(s.condition, &count, &newest);
        return microseconds(t);
    });
    const qint64 formerCountUs = shortest([&] { return formerCount(s.condition); });
    report(QStringLiteral("  count"), countUs,
           QStringLiteral("%1 rows; before %2 us, %3 as fast")
               .arg(count).arg(formerCountUs).arg(ratio(formerCountUs, countUs)));

    s.condition.maxId = newest;
    const int deepest = qMax(0, (count - 1) / kPage * kPage);
    const qint64 first = shortest([&] { return storePage(db, s.condition, 0); });
    const qint64 newFirst = shortest([&] { return newPage(s.condition, 0); });
    const qint64 formerFirst = shortest([&] { return formerPage(s.condition, 0); });
    report(QStringLiteral("  first page (records filled)"), first,
           QStringLiteral("its ids: statement %1 us, single select %2 us, %3 as fast")
               .arg(newFirst).arg(formerFirst).arg(ratio(formerFirst, newFirst)));
    if (s.showPlan)
        out() << "  first page's plan: " << firstPagePlan(s.condition) << Qt::endl;

    // Page after page to the end, as the window pages: each starts where the
    // last ended. A very long search is entered by a jump 20 pages before its end.
    const int walkFrom = deepest / kPage > 2000 ? deepest - 20 * kPage : 0;
    if (walkFrom > 0)
        storePage(db, s.condition, walkFrom - kPage);
    qint64 last = 0;
    qint64 slowest = 0;
    qint64 total = 0;
    int pages = 0;
    for (int offset = walkFrom; offset <= deepest; offset += kPage) {
        last = storePage(db, s.condition, offset);
        slowest = qMax(slowest, last);
        total += last;
        ++pages;
    }
    report(QStringLiteral("  deepest page reached by paging"), last,
           QStringLiteral("offset %1, %2 the first page's time; slowest of %3 pages from offset %4: %5 us, mean %6 us")
               .arg(deepest).arg(ratio(last, first)).arg(pages).arg(walkFrom).arg(slowest).arg(total / qMax(1, pages)));

    // The same page as a jump: no page before it.
    const qint64 jump = shortest([&] {
        storePage(db, s.condition, 0);
        return storePage(db, s.condition, deepest);
    });
    const qint64 newJump = shortest([&] { return newPage(s.condition, deepest); });
    const qint64 formerJump = shortest([&] { return formerPage(s.condition, deepest); });
    report(QStringLiteral("  deepest page by offset (a jump)"), jump,
           QStringLiteral("paging there by last id %1 as fast; ids: statement %2 us, single select %3 us, %4 as fast")
               .arg(ratio(jump, last)).arg(newJump).arg(formerJump).arg(ratio(formerJump, newJump)));

    const int deep = deepest / 2 + int(random.bounded(deepest / 2 + 1)) / kPage * kPage;
    const qint64 random1 = shortest([&] {
        storePage(db, s.condition, 0);
        return storePage(db, s.condition, deep);
    });
    const qint64 newRandom = shortest([&] { return newPage(s.condition, deep); });
    const qint64 formerRandom = shortest([&] { return formerPage(s.condition, deep); });
    report(QStringLiteral("  random deep jump"), random1,
           QStringLiteral("offset %1; ids: statement %2 us, single select %3 us, %4 as fast")
               .arg(deep).arg(newRandom).arg(formerRandom).arg(ratio(formerRandom, newRandom)));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 1000000;
    int batch = 1000;
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--rows"))
            rows = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--batch"))
            batch = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--dir"))
            dir = args.at(++i);
    }
    std::unique_ptr<QTemporaryDir> temp;
    if (dir.isEmpty()) {
        temp.reset(new QTemporaryDir);
        dir = temp->path();
    }
    if (!QDir().mkpath(dir) || !QDir::setCurrent(dir)) {
        out() << "cannot use folder " << dir << Qt::endl;
        return 1;
    }
    qputenv("QT_LOGGING_RULES", "*.debug=false");

    SqlEventDatabase *db = SqlEventDatabase::instance();
    out() << "alarm store benchmark: " << rows << " rows in batches of " << batch << " (" << dir << ")" << Qt::endl;

    int stored = 0;
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
        if (q.exec(QStringLiteral("select count(*) from table_alarm")) && q.next())
            stored = q.value(0).toInt();
    }
    // A store left in --dir by an earlier run is searched again as it is.
    const int first = stored >= rows ? rows : 0;
    if (first > 0)
        out() << "reusing the " << stored << " alarms already stored" << Qt::endl;
    else if (stored > 0)
        out() << "the folder's store holds " << stored << " alarms already; adding " << rows << Qt::endl;
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    qint64 insertUs = 0;
    for (int done = first; done < rows; done += batch) {
        QList<EventDBInfo> list;
        const int n = qMin(batch, rows - done);
        list.reserve(n);
        for (int i = 0; i < n; ++i)
            list << makeAlarm(done + i, base);
        QElapsedTimer t;
        t.start();
        const bool ok = db->addAlarmsWithMedia(list);
        insertUs += microseconds(t);
        if (!ok) {
            out() << "insert failed at row " << done << Qt::endl;
            return 1;
        }
    }
    if (first == 0)
        report(QStringLiteral("insert (alarm + media rows, one transaction)"), insertUs,
               QStringLiteral("%1 alarms/s").arg(insertUs > 0 ? qint64(rows) * 1000000 / insertUs : rows));
    {
        // Every tenth alarm marked, as handled alarms are.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
        q.exec(QStringLiteral("update table_alarm set marked = 1 where id % 10 = 0"));
    }

    QList<Search> searches;
    searches << Search{QStringLiteral("everything but type 5"), anyCondition()};
    {
        // The condition the stored-alarm list pins its marked alarms with.
        searches << Search{QStringLiteral("marked (the window's opening search)"), EventDBInfo::flagsOnly(1, -1), true};
    }
    {
        Search s{QStringLiteral("device 7, level 3"), anyCondition()};
        s.condition.alarmLevel = 3;
        const int devs[] = {7};
        const int chans[] = {-1};
        s.condition.setDeviceList(devs, chans, 1);
        searches << s;
    }
    {
        Search s{QStringLiteral("device 7 channel 7, device 9, device 11 channel 11"), anyCondition()};
        const int devs[] = {7, 9, 11};
        const int chans[] = {7, -1, 11};
        s.condition.setDeviceList(devs, chans, 3);
        searches << s;
    }
    QRandomGenerator random(1);
    for (const Search &s : searches)
        measure(db, s, random);

    EventDBInfo cond = searches.at(2).condition;
    EventDBInfo *exported = nullptr;
    int exportedCount = 0;
    QElapsedTimer t;
    t.start();
    db->queryAlarms(cond, &exported, &exportedCount);
    out() << Qt::endl;
    report(QStringLiteral("export (device 7, level 3)"), microseconds(t),
           QStringLiteral("%1 rows with media paths").arg(exportedCount));
    db->freeAlarms(exported, exportedCount);

    SqlEventDatabase::release();
    out() << "file size: " << QFileInfo(QStringLiteral("db_alarm.db")).size() / (1024 * 1024) << " MiB" << Qt::endl;
    return 0;
}
