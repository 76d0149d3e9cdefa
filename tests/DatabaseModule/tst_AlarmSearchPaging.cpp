// The alarm searches against the single-select form they replaced, on a
// generated store: counts, exports and pages, walked in order, jumped at
// random and interleaved with handling, deletes and device removals. Each
// runs with the store's search budget as shipped and with one of a few rows,
// so the small store takes the roads a large one takes: counts from index
// scans and from the rows outside a condition, pages read from the oldest.
#include "AlarmPageReference.h"
#include "AlarmPlaceKeeper.h"
#include "AlarmSearchReference.h"
#include "AlarmSearchStatement.h"
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "Utf8Text.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const int kPage = 7;

struct Filter
{
    QList<QPair<int, int>> entries; // device, channel from 1 (-1: whole device)
    int type = 0;
    int subType = 0;
    int level = 0;
    int dealResult = -1;
    int marked = -1;
    int favorite = -1;
    int id = 0;
    QString begin;
    QString end;
    QString dealMan;

    EventDBInfo condition() const
    {
        EventDBInfo c;
        QVector<int> devs;
        QVector<int> chans;
        for (const auto &e : entries) {
            devs << e.first;
            chans << e.second;
        }
        c.setDeviceList(devs.constData(), chans.constData(), devs.size());
        c.alarmType = type;
        c.alarmSubType = subType;
        c.alarmLevel = level;
        c.dealResult = dealResult;
        c.marked = marked;
        c.favorite = favorite;
        c.id = id;
        Utf8Text::copy(c.beginTime, begin);
        Utf8Text::copy(c.endTime, end);
        Utf8Text::copy(c.dealMan, dealMan);
        return c;
    }
};

using namespace AlarmPageReference;

} // namespace

Q_DECLARE_METATYPE(Filter)

class tst_AlarmSearchPaging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameRowsAsSingleSelect_data();
    void sameRowsAsSingleSelect();
    void aListOfOverAThousandChannels();
    void pagesFollowHandlingAndDeletes();
    void listPagesWalkAnIndex_data();
    void listPagesWalkAnIndex();
    void removalBatchMovesLaterPages_data();
    void removalBatchMovesLaterPages();
    void keptPlacesGiveThePlainRows_data();
    void keptPlacesGiveThePlainRows();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    SqlEventDatabase *db = nullptr;
};

void tst_AlarmSearchPaging::initTestCase()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    db = SqlEventDatabase::instance();
    QRandomGenerator random(4242);
    static const int types[] = {1, 5, 7, 20, 21, 22, 50, 75};
    for (int batch = 0; batch < 30; ++batch) {
        QList<EventDBInfo> list;
        for (int i = 0; i < 100; ++i) {
            EventDBInfo e;
            const int n = batch * 100 + i;
            // Times out of id order, so the export's order differs from the pages'.
            Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-%1 10:%2:00")
                                            .arg(1 + int(random.bounded(9)), 2, 10, QLatin1Char('0'))
                                            .arg(n % 60, 2, 10, QLatin1Char('0')));
            e.alarmType = types[random.bounded(8)];
            e.alarmSubType = e.alarmType + int(random.bounded(2));
            e.alarmLevel = 1 + int(random.bounded(4));
            e.dev = 1 + int(random.bounded(6));
            e.chan = int(random.bounded(5)); // 0 is stored as -1
            list << e;
        }
        QVERIFY(db->addAlarmsWithMedia(list));
    }
    // Alarms on channels as the back end may send them, outside 0 to 65535;
    // as one number (device, channel) each falls on a neighbour device's
    // channel: device 2's 65536 on device 3's 0, device 3's -1 on device 2's
    // 65535, device 1's 70000 on device 2's 4464. Device 4's 65535 is the
    // highest channel a number holds.
    QList<EventDBInfo> outside;
    for (const QPair<int, int> &at : {qMakePair(2, 65536), qMakePair(3, -1), qMakePair(1, 70000), qMakePair(4, 65535),
                                      qMakePair(2, 65536), qMakePair(3, -1)}) {
        EventDBInfo e;
        Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-05 11:00:00"));
        e.alarmType = 7;
        e.alarmSubType = 7;
        e.alarmLevel = 2;
        e.dev = at.first;
        e.chan = at.second;
        outside << e;
    }
    QVERIFY(db->addAlarmsWithMedia(outside));
    QSqlQuery q(connection());
    QVERIFY(q.exec(QStringLiteral("update table_alarm set marked = (id % 3 = 0), favorate = (id % 5 = 1), "
                                  "dealresult = case id % 4 when 0 then 1001 when 1 then 0 else 100 end, "
                                  "deal_man = case when id % 7 = 0 then 'ann' else null end")));
}

void tst_AlarmSearchPaging::cleanupTestCase()
{
    SqlEventDatabase::release();
    QDir::setCurrent(m_oldCwd);
}

void tst_AlarmSearchPaging::sameRowsAsSingleSelect_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<int>("budget");
    // Conditions whose count or pages take other roads on a large store are
    // also run with a budget of a few rows.
    auto row = [](const char *name, Filter f, bool smallBudgetToo = false) {
        QTest::newRow(name) << f << 20000;
        if (smallBudgetToo)
            QTest::addRow("%s, small budget", name) << f << 3;
    };
    row("everything but type 5", Filter(), true);
    Filter f;
    f.marked = 1;
    row("marked (the window's opening search)", f, true);
    f = Filter();
    f.entries = {{3, -1}};
    row("one whole device", f);
    f.entries = {{3, 2}};
    row("one channel", f, true);
    f.entries = {{3, 0}};
    row("channel 0 finds the alarms stored with -1", f);
    f.entries = {{2, 1}, {3, -1}, {5, 4}};
    row("several entries", f);
    f.entries = {{3, 2}, {3, -1}, {3, 2}};
    row("overlapping and repeated entries", f);
    f.entries = {{0, 2}, {-4, 1}};
    row("no entry with a device", f, true);
    f.entries = {{0, 2}, {4, 1}};
    row("entries without a device are skipped", f);
    f.entries = {{4, 1}, {6, 3}};
    f.type = 22;
    row("device-level type: every channel", f, true);
    f.type = 7;
    row("other type: no device-level alarms", f);
    f = Filter();
    f.type = 5;
    row("type 5 when asked for", f, true);
    f = Filter();
    f.entries = {{1, 2}, {4, -1}};
    f.level = 3;
    f.dealResult = 0;
    f.begin = QStringLiteral("2026-01-03 00:00:00");
    f.end = QStringLiteral("2026-01-07 23:59:59");
    row("level, result and time range", f);
    f = Filter();
    f.entries = {{2, -1}, {5, 3}};
    f.marked = 0;
    f.favorite = 1;
    f.dealMan = QStringLiteral("ann");
    row("flags and handler", f);
    f = Filter();
    f.entries = {{6, 1}};
    f.subType = 51;
    row("sub-type", f);
    f = Filter();
    f.id = 120;
    row("one id", f, true);
    f = Filter();
    for (int i = 0; i < 250; ++i)
        f.entries << qMakePair(1 + i % 9, i % 6 - 1);
    row("a long device list", f);
    // Over 200 entries: one list of values. It names the channels the alarms
    // outside 0 to 65535 fall on, and then those channels themselves; of
    // their type, so that the pages are few.
    f = Filter();
    f.type = 7;
    for (int dev = 1; dev <= 6; ++dev) {
        for (int chan = 0; chan <= 4; ++chan)
            f.entries << qMakePair(dev, chan);
    }
    for (int dev = 10; dev < 70; ++dev) {
        for (int chan = 1; chan <= 3; ++chan)
            f.entries << qMakePair(dev, chan);
    }
    f.entries << qMakePair(2, 65535) << qMakePair(2, 4464) << qMakePair(4, 65535);
    row("a long list beside alarms on channels outside the numbers", f, true);
    f.entries << qMakePair(2, 65536) << qMakePair(1, 70000);
    row("a long list naming channels outside the numbers", f, true);
    f = Filter();
    f.marked = 0;
    f.favorite = 0;
    f.begin = QStringLiteral("2026-01-02 00:00:00");
    f.end = QStringLiteral("2026-01-08 23:59:59");
    row("others in a time range (the list's category)", f, true);
    f.favorite = -1;
    f.type = 7;
    row("one type in a time range", f, true);
    f = Filter();
    f.marked = 0;
    f.favorite = 1;
    row("favoured, any time", f, true);
    f.entries = {{2, -1}, {5, 3}};
    f.type = 0;
    row("favoured of devices", f, true);
}

void tst_AlarmSearchPaging::sameRowsAsSingleSelect()
{
    QFETCH(Filter, filter);
    QFETCH(int, budget);
    db->setSearchBudget(budget);
    EventDBInfo c = filter.condition();
    const SqlConditions where = AlarmSearchReference::conditions(c, false);

    // Count and newest id.
    const QList<int> refCount = [&] {
        QSqlQuery q(connection());
        q.prepare(AlarmSearchReference::countSql(where));
        where.bind(q);
        return q.exec() && q.next() ? QList<int>{q.value(0).toInt(), q.value(1).toInt()} : QList<int>{-1, -1};
    }();
    int count = -1;
    int newest = -1;
    QCOMPARE(db->getAlarmCount(c, &count, &newest), refCount.at(0));
    QCOMPARE((QList<int>{count, newest}), refCount);

    // Export, newest time first.
    EventDBInfo *rows = nullptr;
    int n = 0;
    db->queryAlarms(c, &rows, &n);
    QList<int> exported;
    for (int i = 0; i < n; ++i)
        exported << rows[i].id;
    db->freeAlarms(rows, n);
    QCOMPARE(exported, ids(AlarmSearchReference::exportSql(where), where.values()));

    // Pages walked in order under the newest id, one past the end; each
    // compared with its slice of the single select's whole result.
    c.maxId = newest;
    const QList<int> pages = referencePage(c, 0, -1);
    for (int offset = 0; offset <= count; offset += kPage) {
        int found = -1;
        const QList<int> expected = pages.mid(offset, kPage);
        QCOMPARE(storePage(db, c, offset, kPage, &found), expected);
        QCOMPARE(found, expected.size());
    }
    // Jumps that follow no page, backwards and forwards.
    QRandomGenerator random(7);
    for (int i = 0; i < 12; ++i) {
        const int offset = int(random.bounded(count + kPage));
        QCOMPARE(storePage(db, c, offset, kPage), pages.mid(offset, kPage));
    }
    // The same page twice, and the page after a repeated one.
    QCOMPARE(storePage(db, c, kPage, kPage), pages.mid(kPage, kPage));
    QCOMPARE(storePage(db, c, kPage, kPage), pages.mid(kPage, kPage));
    QCOMPARE(storePage(db, c, 2 * kPage, kPage), pages.mid(2 * kPage, kPage));
    // A lower highest id under the same condition starts afresh.
    c.maxId = newest / 2;
    QCOMPARE(storePage(db, c, 3 * kPage, kPage), referencePage(c, 3 * kPage, kPage));

    // Without a highest id: the head of the whole result, every row found.
    c.maxId = 0;
    int found = -1;
    QCOMPARE(storePage(db, c, 3 * kPage, kPage, &found), refCount.at(0) ? referencePage(c, 0, kPage) : QList<int>{});
    QCOMPARE(found, count);
    db->setSearchBudget(20000);
}

void tst_AlarmSearchPaging::aListOfOverAThousandChannels()
{
    // Most channels of a large site checked: 1,199 entries, of which the
    // stored alarms' channels (0 to 4 of each device, one left out) are the
    // same as a short list's; SQLite refuses an expression nested over 1,000
    // deep. (A list taking in every channel is searched without it.)
    Filter site;
    Filter stored;
    for (int dev = 1; dev <= 6; ++dev) {
        for (int chan = 0; chan < 200; ++chan) {
            if (dev == 6 && chan == 2)
                continue;
            site.entries << qMakePair(dev, chan);
            if (chan <= 4)
                stored.entries << qMakePair(dev, chan);
        }
    }
    for (int budget : {20000, 3}) {
        db->setSearchBudget(budget);
        EventDBInfo c = site.condition();
        EventDBInfo s = stored.condition();
        int count = -1;
        int newest = -1;
        int storedCount = -1;
        int storedNewest = -1;
        db->getAlarmCount(c, &count, &newest);
        db->getAlarmCount(s, &storedCount, &storedNewest);
        QVERIFY(storedCount > 100);
        QCOMPARE(count, storedCount);
        QCOMPARE(newest, storedNewest);
        EventDBInfo *rows = nullptr;
        int n = 0;
        db->queryAlarms(c, &rows, &n);
        QCOMPARE(n, storedCount);
        db->freeAlarms(rows, n);
        c.maxId = newest;
        s.maxId = newest;
        for (int offset : {0, kPage, count / 2, count - 3})
            QCOMPARE(storePage(db, c, offset, kPage), referencePage(s, offset, kPage));
    }
    db->setSearchBudget(20000);
}

void tst_AlarmSearchPaging::pagesFollowHandlingAndDeletes()
{
    db->setSearchBudget(3);
    const auto shippedBudget = qScopeGuard([this] { db->setSearchBudget(20000); });
    Filter f;
    f.entries = {{2, -1}, {3, 1}};
    f.marked = 1;
    EventDBInfo c = f.condition();
    int count = 0;
    int newest = 0;
    db->getAlarmCount(c, &count, &newest);
    QVERIFY(count > 4 * kPage);
    c.maxId = newest;
    QCOMPARE(storePage(db, c, 0, kPage), referencePage(c, 0, kPage));
    const QList<int> second = storePage(db, c, kPage, kPage);
    QCOMPARE(second, referencePage(c, kPage, kPage));

    // Handling an alarm of the second page takes it out of the marked ones:
    // the third page is counted afresh, as the single select counts it.
    EventDBInfo handled;
    handled.id = second.first();
    handled.alarmLevel = 1;
    handled.dealResult = 1001;
    handled.dealState = 100;
    QVERIFY(db->updateAlarm(handled, false));
    QCOMPARE(storePage(db, c, 2 * kPage, kPage), referencePage(c, 2 * kPage, kPage));

    // A new alarm above the highest id changes nothing.
    QList<EventDBInfo> arriving{EventDBInfo()};
    Utf8Text::copy(arriving[0].alarmTime, QStringLiteral("2026-02-01 00:00:00"));
    arriving[0].alarmType = 1;
    arriving[0].dev = 2;
    QVERIFY(db->addAlarmsWithMedia(arriving));
    QCOMPARE(storePage(db, c, 3 * kPage, kPage), referencePage(c, 3 * kPage, kPage));

    // A deleted alarm of a later page shifts the pages after it.
    const QList<int> fifth = referencePage(c, 5 * kPage, kPage);
    QVERIFY(!fifth.isEmpty());
    QCOMPARE(storePage(db, c, 4 * kPage, kPage), referencePage(c, 4 * kPage, kPage));
    EventDBInfo gone;
    gone.id = referencePage(c, 3 * kPage, kPage).first();
    QVERIFY(db->deleteAlarm(gone));
    QCOMPARE(storePage(db, c, 5 * kPage, kPage), referencePage(c, 5 * kPage, kPage));
    // The last page, read from the oldest after a count, then again once an
    // alarm near the end went.
    const int lastOffset = (count - 1) / kPage * kPage;
    QVERIFY(db->getAlarmCount(c, &count, &newest) > 0);
    QCOMPARE(storePage(db, c, lastOffset, kPage), referencePage(c, lastOffset, kPage));
    gone.id = referencePage(c, lastOffset - kPage, kPage).last();
    QVERIFY(db->deleteAlarm(gone));
    QCOMPARE(storePage(db, c, lastOffset - kPage, kPage), referencePage(c, lastOffset - kPage, kPage));
    QCOMPARE(storePage(db, c, lastOffset, kPage), referencePage(c, lastOffset, kPage));
}

void tst_AlarmSearchPaging::listPagesWalkAnIndex_data()
{
    QTest::addColumn<EventDBInfo>("condition");
    QTest::addColumn<int>("beforeId"); // the page after one that ended there; 0 for the first
    QTest::addColumn<int>("afterId");  // read upward: the page before one that began there
    QTest::addColumn<bool>("fromOldest");
    const auto inRange = [](EventDBInfo c) {
        Utf8Text::copy(c.beginTime, QByteArray("2026-01-01 00:00:00"));
        Utf8Text::copy(c.endTime, QByteArray("2026-01-31 23:59:59"));
        return c;
    };
    QTest::newRow("marked (opening)") << EventDBInfo::flagsOnly(1, -1) << 0 << 0 << false;
    QTest::newRow("marked, next page") << EventDBInfo::flagsOnly(1, -1) << 1500 << 0 << false;
    QTest::newRow("favoured in a time range") << inRange(EventDBInfo::flagsOnly(0, 1)) << 0 << 0 << false;
    QTest::newRow("others in a time range") << inRange(EventDBInfo::flagsOnly(0, 0)) << 0 << 0 << false;
    QTest::newRow("marked, the last page") << EventDBInfo::flagsOnly(1, -1) << 0 << 0 << true;
    QTest::newRow("others, the last page") << inRange(EventDBInfo::flagsOnly(0, 0)) << 0 << 0 << true;
    QTest::newRow("others, the page before") << inRange(EventDBInfo::flagsOnly(0, 0)) << 0 << 1500 << true;
}

// The stored-alarm list's pages walk an index, newest first or (for pages
// counted from the end) oldest first, and stop after the page: a sort of
// every match took most of a second on ten million alarms.
void tst_AlarmSearchPaging::listPagesWalkAnIndex()
{
    QFETCH(EventDBInfo, condition);
    QFETCH(int, beforeId);
    QFETCH(int, afterId);
    QFETCH(bool, fromOldest);
    condition.maxId = 2900;
    const AlarmSearchStatement ids(condition, true, beforeId, afterId);
    const AlarmSearchStatement::Statement page = fromOldest ? ids.oldestFirst(kPage, 0) : ids.newestFirst(kPage, 0);
    QSqlQuery q(connection());
    QVERIFY(q.prepare(QStringLiteral("explain query plan ") + page.sql));
    for (const QVariant &v : page.values)
        q.addBindValue(v);
    QVERIFY(q.exec());
    QStringList steps;
    while (q.next())
        steps << q.value(3).toString();
    const QString plan = steps.join(QStringLiteral("; "));
    QVERIFY2(plan.startsWith(QStringLiteral("SEARCH table_alarm USING")) && !plan.contains(QStringLiteral("TEMP B-TREE")),
             qPrintable(plan));
}

void tst_AlarmSearchPaging::removalBatchMovesLaterPages_data()
{
    QTest::addColumn<int>("budget");
    QTest::addColumn<int>("device"); // each removed whole by the end of its row
    QTest::newRow("as shipped") << 20000 << 4;
    QTest::newRow("small budget: the last page read from the oldest") << 3 << 5;
}

// A batch of a device's removal takes rows out from under the pages the list
// walked: the pages after it are counted on the rows left, never continued
// from where the rows that went had put them.
void tst_AlarmSearchPaging::removalBatchMovesLaterPages()
{
    QFETCH(int, budget);
    QFETCH(int, device);
    db->setSearchBudget(budget);
    const auto shippedBudget = qScopeGuard([this] { db->setSearchBudget(20000); });
    EventDBInfo c = Filter().condition();
    int count = 0;
    int newest = 0;
    db->getAlarmCount(c, &count, &newest);
    c.maxId = newest;
    const int lastOffset = (count - 1) / kPage * kPage;

    // The batch takes the device's oldest rows; the list stands on the page
    // of one in their middle, so the newer half lies above where it stands.
    const int batch = 40;
    QList<int> going;
    {
        QSqlQuery q(connection());
        QVERIFY(q.exec(QStringLiteral("select id from table_alarm where dev = %1 order by id limit %2").arg(device).arg(batch)));
        while (q.next())
            going << q.value(0).toInt();
    }
    QCOMPARE(going.size(), batch);
    const int place = int(referencePage(c, 0, count).indexOf(going.at(batch / 2)));
    const int standing = place / kPage * kPage;
    QVERIFY(standing > kPage && standing + kPage <= lastOffset);
    for (int offset : {0, lastOffset, standing - kPage, standing})
        QCOMPARE(storePage(db, c, offset, kPage), referencePage(c, offset, kPage));

    db->deviceRemovals().setBatchSize(batch);
    db->removeDeviceAlarms(device, [](int, int) {}, [](bool) {});
    QVERIFY(db->deviceRemovals().step());
    QVERIFY(db->deviceRemovals().isBusy()); // more batches to come

    for (int offset : {standing + kPage, standing, standing - kPage, lastOffset - kPage, lastOffset})
        QCOMPARE(storePage(db, c, offset, kPage), referencePage(c, offset, kPage));
    db->deviceRemovals().finish();
    for (int offset : {standing - kPage, 0})
        QCOMPARE(storePage(db, c, offset, kPage), referencePage(c, offset, kPage));
}

void tst_AlarmSearchPaging::keptPlacesGiveThePlainRows_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<int>("every"); // rows between two kept places (the search budget)
    QTest::addColumn<int>("device"); // a batch of its removal goes midway
    Filter others;
    others.marked = 0;
    others.favorite = 0;
    others.begin = QStringLiteral("2026-01-02 00:00:00");
    others.end = QStringLiteral("2026-01-08 23:59:59");
    QTest::newRow("others in a time range (the list's category)") << others << 5 << 1;
    Filter all;
    QTest::newRow("everything, a place every 40 rows") << all << 40 << 2;
    Filter devices;
    devices.entries = {{2, -1}, {3, 1}, {6, 2}};
    QTest::newRow("several devices") << devices << 3 << 3;
}

// Places walked in the background are the rows' own places, and a page typed
// from them shows the rows the plain walk shows: as walked, after alarms
// arrive through another connection, after a favourite moves a row out of the
// category and after a removal batch.
void tst_AlarmSearchPaging::keptPlacesGiveThePlainRows()
{
    QFETCH(Filter, filter);
    QFETCH(int, every);
    QFETCH(int, device);
    db->setSearchBudget(every);
    const auto shippedBudget = qScopeGuard([this] { db->setSearchBudget(20000); });
    AlarmPlaceKeeper &keeper = db->placeKeeper();
    EventDBInfo c = filter.condition();
    int count = 0;
    int newest = 0;
    db->getAlarmCount(c, &count, &newest);
    QVERIFY(count > 10 * every);
    c.maxId = newest;
    db->keepPlaces({c});
    keeper.wait();

    const auto checkKept = [&] {
        const QList<int> ids = referencePage(c, 0, -1);
        const std::vector<AlarmPlaceKeeper::Place> kept = keeper.places(c, keeper.stamp());
        QCOMPARE(int(kept.size()), ids.size() / every);
        for (const AlarmPlaceKeeper::Place &p : kept)
            QCOMPARE(p.second, ids.at(int(p.first)));
        // Typed pages far from one another, each the first since the places
        // were kept, so none continues from a page seen.
        QRandomGenerator random(every);
        for (int i = 0; i < 10; ++i) {
            const int offset = int(random.bounded(ids.size()));
            QCOMPARE(storePage(db, c, offset, kPage), ids.mid(offset, kPage));
        }
    };
    checkKept();

    // Alarms arriving through another connection lie above the highest id:
    // the places hold.
    QList<EventDBInfo> arriving;
    for (int i = 0; i < 3 * every; ++i) {
        EventDBInfo e;
        Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-05 11:00:00"));
        e.alarmType = 1;
        e.dev = 2;
        e.chan = 1 + i % 5;
        arriving << e;
    }
    const qint64 stamp = keeper.stamp();
    QVERIFY(SqlEventDatabase::storeAlarmBatch(arriving));
    const int offset = count / 2;
    QCOMPARE(storePage(db, c, offset, kPage), referencePage(c, offset, kPage));
    QCOMPARE(keeper.stamp(), stamp);
    checkKept();

    // A favourite moves a row of the middle out of the others: the pages
    // below it move up, and the places are walked afresh.
    const int moved = referencePage(c, count / 3, 1).value(0);
    QVERIFY(moved > 0);
    QSqlQuery q(connection());
    QVERIFY(q.exec(QStringLiteral("select * from table_alarm where id = %1").arg(moved)) && q.next());
    EventDBInfo starred;
    starred.id = moved;
    starred.alarmLevel = q.value(QStringLiteral("alarmlevel")).toInt();
    starred.dealResult = q.value(QStringLiteral("dealresult")).toInt();
    starred.marked = q.value(QStringLiteral("marked")).toInt();
    starred.favorite = 1 - q.value(QStringLiteral("favorate")).toInt();
    q.finish();
    QVERIFY(db->updateAlarm(starred, false));
    for (int at : {count / 2, count / 3 + every, count - 2 * kPage})
        QCOMPARE(storePage(db, c, at, kPage), referencePage(c, at, kPage));
    keeper.wait();
    QVERIFY(keeper.stamp() != stamp);
    checkKept();

    // A removal batch takes rows out from under the places.
    db->deviceRemovals().setBatchSize(30);
    db->removeDeviceAlarms(device, [](int, int) {}, [](bool) {});
    QVERIFY(db->deviceRemovals().step());
    for (int at : {count / 2, count / 4, count - 3 * kPage})
        QCOMPARE(storePage(db, c, at, kPage), referencePage(c, at, kPage));
    keeper.wait();
    checkKept();
    db->deviceRemovals().finish();
    QCOMPARE(storePage(db, c, count / 3, kPage), referencePage(c, count / 3, kPage));
    keeper.wait();
    checkKept();
    db->keepPlaces({});
}

QTEST_GUILESS_MAIN(tst_AlarmSearchPaging)
#include "tst_AlarmSearchPaging.moc"
