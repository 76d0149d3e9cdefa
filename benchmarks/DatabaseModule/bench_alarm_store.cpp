// Measures the alarm store on a large file: batched inserts (alarm rows and
// their media rows in one transaction, as the event centre writes them once a
// second), and for several searches of the event-processing window the count,
// the first page, the deepest page reached by paging and by a jump, and a
// random deep jump, each next to the single-select form the store used before
// (the statement the store ran before its searches were split by index).
//
//   bench_alarm_store [--rows N] [--batch B] [--dir FOLDER]
//
// Without --dir the store lives in a temporary folder that is removed after;
// a store of at least N alarms in FOLDER is searched again without inserting.
// Rows are generated outside the timed sections; times are in microseconds,
// the shortest of five runs except for the walk through every page.

#include "AlarmSearchReference.h"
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
#include <QSqlRecord>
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
};

EventDBInfo anyCondition()
{
    EventDBInfo c;
    c.dealResult = -1;
    c.marked = -1;
    c.favorite = -1;
    return c;
}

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

// One page through the former single select, every column read.
qint64 formerPage(const EventDBInfo &c, int offset)
{
    const SqlConditions where = AlarmSearchReference::conditions(c, true);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    q.setForwardOnly(true);
    QElapsedTimer t;
    t.start();
    q.prepare(AlarmSearchReference::pageRowsSql(where));
    where.bind(q);
    q.addBindValue(kPage);
    q.addBindValue(offset);
    q.exec();
    const int columns = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            q.value(i);
    }
    return microseconds(t);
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
    const qint64 formerFirst = shortest([&] { return formerPage(s.condition, 0); });
    report(QStringLiteral("  first page"), first,
           QStringLiteral("before %1 us, %2 as fast").arg(formerFirst).arg(ratio(formerFirst, first)));

    // Page after page to the end, as the window pages: each starts where the last ended.
    qint64 last = 0;
    qint64 slowest = 0;
    qint64 total = 0;
    int pages = 0;
    for (int offset = 0; offset <= deepest; offset += kPage) {
        last = storePage(db, s.condition, offset);
        slowest = qMax(slowest, last);
        total += last;
        ++pages;
    }
    report(QStringLiteral("  deepest page reached by paging"), last,
           QStringLiteral("offset %1, %2 the first page's time; slowest of %3 pages %4 us, mean %5 us")
               .arg(deepest).arg(ratio(last, first)).arg(pages).arg(slowest).arg(total / qMax(1, pages)));

    // The same page as a jump: no page before it.
    const qint64 jump = shortest([&] {
        storePage(db, s.condition, 0);
        return storePage(db, s.condition, deepest);
    });
    const qint64 formerJump = shortest([&] { return formerPage(s.condition, deepest); });
    report(QStringLiteral("  deepest page by offset (a jump)"), jump,
           QStringLiteral("before %1 us; paging there by last id is %2 as fast as the jump")
               .arg(formerJump).arg(ratio(jump, last)));

    const int deep = deepest / 2 + int(random.bounded(deepest / 2 + 1)) / kPage * kPage;
    const qint64 random1 = shortest([&] {
        storePage(db, s.condition, 0);
        return storePage(db, s.condition, deep);
    });
    const qint64 formerRandom = shortest([&] { return formerPage(s.condition, deep); });
    report(QStringLiteral("  random deep jump"), random1,
           QStringLiteral("offset %1; before %2 us, %3 as fast")
               .arg(deep).arg(formerRandom).arg(ratio(formerRandom, random1)));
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
        Search s{QStringLiteral("marked (the window's opening search)"), anyCondition()};
        s.condition.marked = 1;
        searches << s;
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
