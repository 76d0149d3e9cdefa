// The alarm store's counts of each id block (and of each channel's spans):
// kept right through every kind of write (inserts on the store's own and
// another connection, flag and handling changes, ids moved, deletes, a device
// removal), made for a store written before them, and giving the same counts
// and pages as the plain select when a page far from every page seen starts
// from a block or a span, also for device lists leaving out a few channels or
// taking in a few.
#include "AlarmBlockCounts.h"
#include "AlarmListComplement.h"
#include "AlarmPageReference.h"
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "StoreConnection.h"
#include "StoreUpgrade.h"
#include "Utf8Text.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const int kPage = 9;

using namespace AlarmPageReference;

QStringList rowsOf(const QString &sql)
{
    QSqlQuery q(connection());
    QStringList rows;
    if (!q.exec(sql))
        return {QStringLiteral("failed: ") + sql};
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join(QLatin1Char(','));
    }
    return rows;
}

const char kKey[] = "ifnull(marked,-1), ifnull(favorate,-1), id>>14, alarmtype, dealresult";

// The kept counts against a count of the rows now, and the kept times as
// bounds of the rows' times.
void checkCounts()
{
    const QStringList kept = rowsOf(QStringLiteral("select marked, favorate, blk, alarmtype, dealresult, rows "
                                                   "from table_alarm_block where rows<>0 order by 1, 2, 3, 4, 5"));
    const QStringList counted = rowsOf(QStringLiteral("select %1, count(*) from table_alarm group by 1, 2, 3, 4, 5 "
                                                      "order by 1, 2, 3, 4, 5").arg(QLatin1String(kKey)));
    QVERIFY(!counted.isEmpty());
    QCOMPARE(kept, counted);
    QCOMPARE(rowsOf(QStringLiteral("select dev, chan, rows from table_alarm_channel where rows<>0 order by 1, 2")),
             rowsOf(QStringLiteral("select dev, chan, count(*) from table_alarm group by 1, 2 order by 1, 2")));
    QCOMPARE(rowsOf(QStringLiteral("select dev, chan, marked, favorate, span, alarmtype, dealresult, rows "
                                   "from table_alarm_span where rows<>0 order by 1, 2, 3, 4, 5, 6, 7")),
             rowsOf(QStringLiteral("select dev, chan, ifnull(marked,-1), ifnull(favorate,-1), id>>17, alarmtype, "
                                   "dealresult, count(*) from table_alarm group by 1, 2, 3, 4, 5, 6, 7 "
                                   "order by 1, 2, 3, 4, 5, 6, 7")));
    QCOMPARE(rowsOf(QStringLiteral("select count(*) from table_alarm a join table_alarm_span s on "
                                   "(s.dev, s.chan, s.marked, s.favorate, s.span, s.alarmtype, s.dealresult) = "
                                   "(a.dev, a.chan, ifnull(a.marked,-1), ifnull(a.favorate,-1), a.id>>17, "
                                   "a.alarmtype, a.dealresult) "
                                   "where a.alarmtime < s.mintime or a.alarmtime > s.maxtime")),
             QStringList{QStringLiteral("0")});
    QCOMPARE(rowsOf(QStringLiteral("select count(*) from table_alarm a join table_alarm_block b on "
                                   "(b.marked, b.favorate, b.blk, b.alarmtype, b.dealresult) = "
                                   "(ifnull(a.marked,-1), ifnull(a.favorate,-1), a.id>>14, a.alarmtype, a.dealresult) "
                                   "where a.alarmtime < b.mintime or a.alarmtime > b.maxtime")),
             QStringList{QStringLiteral("0")});
}

QString timeAt(int minute)
{
    return QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).addSecs(60LL * minute).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QList<EventDBInfo> alarms(int first, int count, QRandomGenerator &random)
{
    static const int types[] = {1, 5, 7, 20, 50};
    QList<EventDBInfo> list;
    for (int i = 0; i < count; ++i) {
        EventDBInfo e;
        // Times rise with the ids, a few minutes out of order here and there.
        Utf8Text::copy(e.alarmTime, timeAt(first + i - int(random.bounded(4))));
        e.alarmType = types[random.bounded(5)];
        e.alarmSubType = 1;
        e.alarmLevel = 1;
        e.dev = 1 + int(random.bounded(4));
        e.chan = 1 + int(random.bounded(3));
        list << e;
    }
    return list;
}

struct Search
{
    // A time bound on the newest or the oldest alarm of a channel's span.
    enum Edge { NoEdge, FromASpansNewest, UpToASpansOldest };

    int marked = -1;
    int favorite = -1;
    int type = 0;
    int dealResult = -1;
    int beginMinute = -1;
    int endMinute = -1;
    int device = 0;
    int level = 0;
    Edge edge = NoEdge;

    EventDBInfo condition() const
    {
        EventDBInfo c = EventDBInfo::flagsOnly(marked, favorite);
        c.alarmType = type;
        c.alarmLevel = level;
        c.dealResult = dealResult;
        if (beginMinute >= 0)
            Utf8Text::copy(c.beginTime, timeAt(beginMinute));
        if (endMinute >= 0)
            Utf8Text::copy(c.endTime, timeAt(endMinute));
        if (device > 0) {
            const int chan = -1;
            c.setDeviceList(&device, &chan, 1);
        }
        if (edge != NoEdge)
            boundAtASpansEdge(&c);
        return c;
    }

    // The bound falls on the newest (or the oldest) of the search's rows in
    // the span of the channel of its middle row: that span's rows reach the
    // bound and no further, and those on it are the search's.
    void boundAtASpansEdge(EventDBInfo *c) const
    {
        const QList<int> all = referencePage(*c, 0, -1);
        if (all.isEmpty())
            return;
        QStringList ids;
        for (int id : all)
            ids << QString::number(id);
        QSqlQuery q(connection());
        if (!q.exec(QStringLiteral("select %1(alarmtime) from table_alarm where id in (%2) and id >> %3 = %4 >> %3 "
                                   "and chan is (select chan from table_alarm where id = %4)")
                        .arg(QLatin1String(edge == FromASpansNewest ? "max" : "min"), ids.join(QLatin1Char(',')))
                        .arg(AlarmBlockCounts::kSpanShift)
                        .arg(all.at(all.size() / 2)))
            || !q.next())
            return;
        Utf8Text::copy(edge == FromASpansNewest ? c->beginTime : c->endTime, q.value(0).toString());
    }
};

} // namespace

Q_DECLARE_METATYPE(Search)

class tst_AlarmBlockCounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void countsFollowEveryWrite();
    void farPagesStartFromBlocks_data();
    void farPagesStartFromBlocks();
    void aListLeavingOutAFewChannels();
    void madeForAStoreWrittenBefore();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    SqlEventDatabase *db = nullptr;
};

void tst_AlarmBlockCounts::initTestCase()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    db = SqlEventDatabase::instance();
    QRandomGenerator random(77);
    for (int batch = 0; batch < 20; ++batch) {
        QList<EventDBInfo> list = alarms(batch * 150, 150, random);
        QVERIFY(db->addAlarmsWithMedia(list));
    }
    // Ids spread over some 90 blocks (moved through negative ids so that no
    // two meet), flags and handling results set by statements of their own.
    QSqlQuery q(connection());
    QVERIFY(q.exec(QStringLiteral("update table_alarm set id = -id")));
    QVERIFY(q.exec(QStringLiteral("update table_alarm set id = -id * 487")));
    // Alarms on the first and last id of blocks, where a page read from a
    // block's start goes wrong by one.
    for (int blk = 1; blk < 85; blk += 2) {
        for (int id : {blk << AlarmBlockCounts::kBlockShift, (blk << AlarmBlockCounts::kBlockShift) - 1}) {
            q.prepare(QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, alarmlevel, dev) "
                                     "values (?, ?, ?, 1, 1, 1)"));
            q.addBindValue(id);
            q.addBindValue(timeAt(id / 487));
            q.addBindValue(blk % 3 ? 1 : 5);
            QVERIFY(q.exec());
        }
    }
    QVERIFY(q.exec(QStringLiteral("update table_alarm set marked = (id % 7 < 2), favorate = (id % 3 = 1), "
                                  "dealresult = case id % 4 when 0 then 1001 when 1 then 0 else 100 end")));
    QVERIFY(q.exec(QStringLiteral("update table_alarm set marked = null where id % 11 = 0")));
    QVERIFY(q.exec(QStringLiteral("update table_alarm set favorate = null where id % 13 = 0")));
    checkCounts();
}

void tst_AlarmBlockCounts::cleanupTestCase()
{
    SqlEventDatabase::release();
    QDir::setCurrent(m_oldCwd);
}

void tst_AlarmBlockCounts::countsFollowEveryWrite()
{
    QRandomGenerator random(5);
    QSqlQuery q(connection());
    QVERIFY(q.exec(QStringLiteral("select max(id) from table_alarm")) && q.next());
    const int highest = q.value(0).toInt();
    q.finish();
    QVERIFY(q.exec(QStringLiteral("update sqlite_sequence set seq = %1 where name = 'table_alarm'").arg(highest)));

    // Alarms arriving on the writer's own connection and on the store's.
    QList<EventDBInfo> arriving = alarms(3000, 200, random);
    QVERIFY(SqlEventDatabase::storeAlarmBatch(arriving));
    QList<EventDBInfo> more = alarms(3200, 50, random);
    QVERIFY(db->addAlarmsWithMedia(more));
    checkCounts();

    // Handled, starred and unmarked alarms; a time put earlier.
    for (int i = 0; i < 40; ++i) {
        EventDBInfo e = arriving.at(i * 5);
        e.dealResult = 1001;
        e.favorite = i % 2;
        e.marked = i % 3 == 0;
        QVERIFY(db->updateAlarm(e, false));
    }
    QVERIFY(q.exec(QStringLiteral("update table_alarm set alarmtime = '2020-01-01 00:00:00' where id % 1999 = 3")));
    checkCounts();

    // Deletes by condition and a device's removal in batches.
    EventDBInfo gone;
    gone.alarmType = 7;
    gone.dev = 2;
    QVERIFY(db->deleteAlarm(gone));
    db->deviceRemovals().setBatchSize(100);
    bool ended = false;
    db->removeDeviceAlarms(3, [](int, int) {}, [&ended](bool) { ended = true; });
    QVERIFY(db->deviceRemovals().step());
    checkCounts();
    db->deviceRemovals().finish();
    QVERIFY(ended);
    checkCounts();
}

void tst_AlarmBlockCounts::farPagesStartFromBlocks_data()
{
    QTest::addColumn<Search>("search");
    QTest::addColumn<bool>("served");
    const auto add = [](const char *name, Search s, bool served) { QTest::newRow(name) << s << served; };
    Search s;
    s.marked = 1;
    add("marked", s, true);
    s = Search();
    s.marked = 0;
    s.favorite = 1;
    add("favoured", s, true);
    s.favorite = 0;
    add("others", s, true);
    s.type = 5;
    add("others of the type searches leave out", s, true);
    s.type = 0;
    s.dealResult = 100;
    add("others of one handling result", s, true);
    s.dealResult = -1;
    s.beginMinute = 700;
    s.endMinute = 2395; // inside block 71, whose first id holds one of these alarms
    add("others in a time range", s, true);
    s = Search();
    add("flags free, a flag left empty counting", s, true);
    s.beginMinute = 1500;
    add("from a time on", s, true);
    s = Search();
    s.marked = 0;
    s.favorite = 0;
    s.device = 1;
    add("others of one device: its channels' spans", s, true);
    s.marked = -1;
    s.favorite = -1;
    s.edge = Search::FromASpansNewest;
    add("one device from a span's newest alarm on", s, true);
    s.edge = Search::UpToASpansOldest;
    add("one device up to a span's oldest alarm", s, true);
    s.edge = Search::NoEdge;
    s.marked = 0;
    s.favorite = 0;
    s.device = 0;
    s.level = 1;
    add("others of one level: walked", s, false);
}

void tst_AlarmBlockCounts::farPagesStartFromBlocks()
{
    QFETCH(Search, search);
    QFETCH(bool, served);
    // A budget of a few rows: every page but the first is far.
    db->setSearchBudget(3);
    const auto shippedBudget = qScopeGuard([this] { db->setSearchBudget(20000); });
    EventDBInfo c = search.condition();
    int count = 0;
    int newest = 0;
    db->getAlarmCount(c, &count, &newest);
    const QList<int> all = referencePage(c, 0, -1);
    QCOMPARE(count, all.size());
    QCOMPARE(newest, all.value(0));
    QVERIFY(count > 20 * kPage);
    c.maxId = newest;
    QSqlDatabase conn = connection();
    const std::vector<AlarmBlockCounts::Bound> bounds
        = AlarmBlockCounts::bounds(conn, c, c.maxId, [&all](int after, int upTo) {
              return (long long)std::count_if(all.begin(), all.end(),
                                              [=](int id) { return id > after && id <= upTo; });
          });
    QCOMPARE(!bounds.empty(), served);
    for (const AlarmBlockCounts::Bound &b : bounds) {
        // n rows at or above the id.
        int above = 0;
        for (int id : all)
            above += id >= b.second;
        QCOMPARE(qint64(above), qint64(b.first));
    }
    QRandomGenerator random{quint32(count)};
    for (int i = 0; i < 12; ++i) {
        const int offset = int(random.bounded(count + kPage));
        QCOMPARE(storePage(db, c, offset, kPage), all.mid(offset, kPage));
    }
    QCOMPARE(storePage(db, c, count - 2, kPage), all.mid(count - 2, kPage));
}

void tst_AlarmBlockCounts::aListLeavingOutAFewChannels()
{
    // The channels holding alarms, as a list gives them (from 1).
    QList<QPair<int, int>> held;
    for (const QString &row : rowsOf(QStringLiteral("select dev, chan from table_alarm_channel where rows>0"))) {
        const QStringList cells = row.split(QLatin1Char(','));
        held << qMakePair(cells.at(0).toInt(), cells.at(1).toInt() + 1);
    }
    QVERIFY(held.size() >= 4);
    // Channels holding nothing, which make a list long (one list of values
    // in place of a select per entry).
    QList<QPair<int, int>> empty;
    for (int dev = 10; dev < 90; ++dev) {
        for (int chan = 1; chan <= 3; ++chan)
            empty << qMakePair(dev, chan);
    }
    QList<QPair<int, int>> wholeDevices;
    for (const auto &e : held) {
        if (!wholeDevices.contains(qMakePair(e.first, -1)))
            wholeDevices << qMakePair(e.first, -1);
    }
    // Every channel of held.first()'s device but that one: its device-level
    // alarms there are still the list's.
    QList<QPair<int, int>> butADevice;
    for (const auto &e : held) {
        if (e.first != held.at(1).first)
            butADevice << e;
    }
    const auto withList = [](const QList<QPair<int, int>> &entries, int type, int marked, int favorite,
                             int beginMinute) {
        EventDBInfo c = EventDBInfo::flagsOnly(marked, favorite);
        c.alarmType = type;
        if (beginMinute >= 0)
            Utf8Text::copy(c.beginTime, timeAt(beginMinute));
        QVector<int> devs;
        QVector<int> chans;
        for (const auto &e : entries) {
            devs << e.first;
            chans << e.second;
        }
        c.setDeviceList(devs.constData(), chans.constData(), devs.size());
        return c;
    };
    const struct
    {
        const char *name;
        QList<QPair<int, int>> entries;
        int type;
        bool takesAll;
        bool leavesFew;
    } cases[] = {
        {"every channel held", held, 0, true, true},
        {"every device whole", wholeDevices, 0, true, true},
        {"and channels holding nothing", held + empty, 0, true, true},
        {"a device-level type: the whole devices", held.mid(0, 1) + wholeDevices.mid(1), 20, true, true},
        {"one channel left out", held.mid(1), 0, false, true},
        {"one channel left out, a long list", held.mid(1) + empty, 0, false, true},
        {"a device left out, a long list", butADevice + empty, 0, false, true},
        {"one channel and type left out, a long list", held.mid(1) + empty, 7, false, true},
        {"two channels, the rest left out", held.mid(0, 2), 0, false, false},
        {"one device whole and another's channel", {qMakePair(held.last().first, -1), held.at(1)}, 0, false, false},
        {"no list", {}, 0, false, false},
    };
    db->setSearchBudget(3); // every page but the first is far
    const auto shippedBudget = qScopeGuard([this] { db->setSearchBudget(20000); });
    QSqlDatabase conn = connection();
    // The count, the newest alarm and far pages are what the search's own
    // statement selects; all: its rows, newest first.
    const auto samePagesAsPlainSelect = [this](EventDBInfo c, const QByteArray &name, QList<int> &all) {
        int count = -1;
        int newest = -1;
        db->getAlarmCount(c, &count, &newest);
        all = referencePage(c, 0, -1);
        QVERIFY2(count == all.size(), name + " count " + QByteArray::number(count) + ", plain select "
                                          + QByteArray::number(all.size()));
        QVERIFY2(!all.isEmpty() && newest == all.first(), name);
        c.maxId = newest;
        QRandomGenerator random{quint32(count)};
        for (int i = 0; i < 6; ++i) {
            const int offset = int(random.bounded(count + kPage));
            QVERIFY2(storePage(db, c, offset, kPage) == all.mid(offset, kPage), name + " page at " + QByteArray::number(offset));
        }
    };
    const auto flagsOf = [](const char *name, const QPair<int, int> &flags, int level) {
        return QByteArray(name) + " flags " + QByteArray::number(flags.first) + "," + QByteArray::number(flags.second)
               + " level " + QByteArray::number(level);
    };
    // Every alarm is of level 1: a search by it selects the same rows, and
    // the block counts do not serve it.
    for (const auto &test : cases) {
        for (const QPair<int, int> &flags : {qMakePair(0, 0), qMakePair(-1, -1), qMakePair(1, -1), qMakePair(0, 1)}) {
            const int level = flags.second == 1 ? 1 : 0;
            const QByteArray name = flagsOf(test.name, flags, level);
            EventDBInfo c = withList(test.entries, test.type, flags.first, flags.second, flags.first == 1 ? -1 : 900);
            c.alarmLevel = level;
            const AlarmListComplement complement = AlarmListComplement::of(conn, c);
            QVERIFY2(complement.takesEveryChannel() == test.takesAll, name);
            QVERIFY2(complement.leavesFewer() == test.leavesFew, name);
            QList<int> all;
            samePagesAsPlainSelect(c, name, all);
            if (QTest::currentTestFailed())
                return;
            c.maxId = all.first();
            const std::vector<AlarmBlockCounts::Bound> bounds = AlarmBlockCounts::bounds(
                conn, c, c.maxId, [&all](int after, int upTo) {
                    return (long long)std::count_if(all.begin(), all.end(),
                                                    [=](int id) { return id > after && id <= upTo; });
                });
            // A list's far pages start from its channels' spans; by level,
            // a long one's from its own rows counted block by block, and a
            // short one's walk each entry in step.
            QVERIFY2(!bounds.empty() || (level > 0 && test.entries.size() < 200), name);
            for (const AlarmBlockCounts::Bound &b : bounds) {
                const long long above = std::count_if(all.begin(), all.end(), [&b](int id) { return id >= b.second; });
                QVERIFY2(above == b.first, name);
            }
        }
    }
    // Every alarm on a channel either taken in or left out.
    const AlarmListComplement some = AlarmListComplement::of(conn, withList(held.mid(0, 2), 0, 0, 0, -1));
    QCOMPARE(some.leftOutRows() + some.listedRows(), rowsOf(QStringLiteral("select count(*) from table_alarm")).first().toLongLong());
    QVERIFY(some.listedRows() > 0 && some.leftOutRows() > some.listedRows());
    // An alarm on a channel no list entry names.
    QList<EventDBInfo> arriving = alarms(5000, 1, *QRandomGenerator::global());
    arriving.first().dev = 98;
    QVERIFY(SqlEventDatabase::storeAlarmBatch(arriving));
    QVERIFY(!AlarmListComplement::of(conn, withList(held, 0, 0, 0, -1)).takesEveryChannel());

    // Alarms on channels as the back end may send them, outside 0 to 65535.
    // As one number (device, channel) each falls on a listed channel of a
    // neighbour device: device 1's 65537 on device 2's 1, device 3's -1 on
    // device 2's 65535, device 2's 70000 on device 3's 4464. Device 4's
    // 65535 is the highest channel a number holds.
    QList<EventDBInfo> outside = alarms(5001, 4, *QRandomGenerator::global());
    const QPair<int, int> outsideAt[] = {{1, 65537}, {3, -1}, {2, 70000}, {4, 65535}};
    for (int i = 0; i < outside.size(); ++i) {
        outside[i].alarmType = 1;
        outside[i].dev = outsideAt[i].first;
        outside[i].chan = outsideAt[i].second;
    }
    QVERIFY(SqlEventDatabase::storeAlarmBatch(outside));
    const QList<QPair<int, int>> fallenOn = {{2, 1}, {2, 65535}, {3, 4464}, {4, 65535}};
    const struct
    {
        const char *name;
        QList<QPair<int, int>> entries;
    } besideOutside[] = {
        {"every channel held beside alarms outside the numbers", held + empty + fallenOn},
        {"one channel left out beside alarms outside the numbers", held.mid(1) + empty + fallenOn},
        {"channels outside the numbers listed", held + empty + fallenOn + QList<QPair<int, int>>{{1, 65537}, {2, 70000}}},
    };
    for (const auto &test : besideOutside) {
        for (const QPair<int, int> &flags : {qMakePair(0, 0), qMakePair(-1, -1), qMakePair(0, 1)}) {
            const int level = flags.second == 1 ? 1 : 0;
            EventDBInfo c = withList(test.entries, 0, flags.first, flags.second, -1);
            c.alarmLevel = level;
            QList<int> all;
            samePagesAsPlainSelect(c, flagsOf(test.name, flags, level), all);
        }
    }
    checkCounts();
}

void tst_AlarmBlockCounts::madeForAStoreWrittenBefore()
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("db_alarm.db"));
    SqlEventDatabase::release();
    {
        StoreConnection conn(QStringLiteral("before_counts"), path);
        QVERIFY(conn.open());
        QVERIFY(AlarmBlockCounts::isKept(conn.db()));
        QVERIFY(AlarmBlockCounts::drop(conn.db()));
        QVERIFY(!AlarmBlockCounts::isKept(conn.db()));
        QSqlQuery q(conn.db());
        QVERIFY(q.exec(QStringLiteral("insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel) "
                                      "values ('2026-04-01 00:00:00', 1, 1, 1)")));
    }
    int calls = 0;
    QCOMPARE(StoreUpgrade::run(path, [&calls](int, int) { return ++calls > 0; }), StoreUpgrade::Upgraded);
    QVERIFY(calls > 0);
    QCOMPARE(StoreUpgrade::run(path, [](int, int) { return true; }), StoreUpgrade::Current);
    db = SqlEventDatabase::instance();
    checkCounts();

    // Stopped while counting: nothing kept, made on the next try.
    SqlEventDatabase::release();
    {
        StoreConnection conn(QStringLiteral("before_counts"), path);
        QVERIFY(conn.open());
        QVERIFY(AlarmBlockCounts::drop(conn.db()));
    }
    QCOMPARE(StoreUpgrade::run(path, [](int done, int) { return done < 0; }), StoreUpgrade::Cancelled);
    {
        StoreConnection conn(QStringLiteral("before_counts"), path);
        QVERIFY(conn.open());
        QVERIFY(!AlarmBlockCounts::isKept(conn.db()));
    }
    db = SqlEventDatabase::instance();
    checkCounts();
}

QTEST_GUILESS_MAIN(tst_AlarmBlockCounts)
#include "tst_AlarmBlockCounts.moc"
