/*
 * Checks the rules that turn a device notice into an event record: whether a notice is dropped,
 * ordinary or intelligent, what type, picture paths and target rectangles its record takes, and
 * what level a plan gives. Most tests hold a made notice, view it through an AlarmNoticeView, pass
 * that to EventNoticeRules and compare the fields that come back. The last test goes the other
 * way, from a changed record to the feed registered in the PageRegistry, and checks which signals
 * come and in what order. The program has no GUI application, so tests here must not create
 * widgets.
 */
#include "AlarmNoticeView.h"
#include "EventCenterPages.h"
#include "EventChangeFeed.h"
#include "EventNoticeRules.h"
#include "EventTestRecords.h"
#include "PageRegistry.h"

#include <QtTest>

#include <memory>

using namespace EventTestRecords;

namespace {
// Holds a reference for as long as it is in scope. A failing QCOMPARE returns from the test at
// once, and the destructor still releases the notice then.
struct NoticeHolder
{
    explicit NoticeHolder(DEVICENOTICE *n) : notice(n) { notice->AddRef(); }
    ~NoticeHolder() { notice->Release(); }
    DEVICENOTICE *notice;
};
}  // namespace

class EventNoticeRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Without a picture, types 1 and 49 are ordinary while 0, 50 and 205 are dropped. A picture
    // makes 3, 50 and 205 intelligent. Type 181 is intelligent even without one.
    void classification_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("road");
        const QString pic = QStringLiteral("/pic/a.jpg");
        const int drop = EventNoticeRules::Dropped, plain = EventNoticeRules::Ordinary,
                  intel = EventNoticeRules::Intelligent;
        QTest::newRow("type 0 no picture") << 0 << QString() << 1 << drop;
        QTest::newRow("type 1 no picture") << 1 << QString() << 1 << plain;
        QTest::newRow("type 49 no picture") << 49 << QString() << 1 << plain;
        QTest::newRow("type 3 with picture") << 3 << pic << 1 << intel;
        QTest::newRow("type 50 no picture") << 50 << QString() << 1 << drop;
        QTest::newRow("type 50 with picture") << 50 << pic << 1 << intel;
        QTest::newRow("type 205 no picture") << 205 << QString() << 1 << drop;
        QTest::newRow("type 205 with picture") << 205 << pic << 1 << intel;
        // Result 3 drops these two types although they have a picture; the row for type 151 with
        // result 1 shows that the result alone makes the difference.
        QTest::newRow("type 151 result 3") << 151 << pic << 3 << drop;
        QTest::newRow("type 153 result 3") << 153 << pic << 3 << drop;
        QTest::newRow("type 151 result 1") << 151 << pic << 1 << intel;
        QTest::newRow("type 181 no picture") << 181 << QString() << 1 << intel;
    }
    void classification()
    {
        QFETCH(int, type);
        QFETCH(QString, picture);
        QFETCH(int, result);
        QFETCH(int, road);
        NoticeHolder h(makeNotice(type, picture, result));
        QCOMPARE(int(EventNoticeRules::classify(AlarmNoticeView(*h.notice))), road);
    }

    // An ordinary record repeats the notice's type as its subtype, here 3 and 3. The id and the
    // deal result stay 0, and the picture is an empty string.
    void ordinaryEventTakesTheNotice()
    {
        NoticeHolder h(makeNotice(AlarmType::MotionDetect, QString(), 1, 12, 3));
        const EventDBInfo e = EventNoticeRules::ordinaryEvent(AlarmNoticeView(*h.notice));
        QCOMPARE(e.alarmType, 3);
        QCOMPARE(e.alarmSubType, 3);
        QCOMPARE(e.dev, 12);
        QCOMPARE(e.chan, 3);
        QCOMPARE(QByteArray(e.alarmTime), QByteArray("2026-12-14 10:11:12"));
        QCOMPARE(e.id, 0);
        QCOMPARE(e.dealResult, 0);
        QCOMPARE(e.picture[0], '\0');
    }

    void intelligentTypes_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("itemSize");
        // The columns are the reported type, the stored type, the stored subtype and the size of
        // one target item. Type 151 is stored as group 150 with subtype 151 and takes its targets
        // from the 244-byte items. Type 3 keeps its own number, and a size of 0 means no targets.
        // The group numbers themselves (50, 75, 100 and so on), and 205 past the last group, give
        // type and subtype 0.
        const int cases[][4] = {
            {3, 3, 3, 0},        {51, 50, 51, 16},    {52, 50, 52, 244},   {53, 50, 53, 0},
            {55, 50, 55, 0},     {56, 50, 56, 16},    {59, 50, 59, 16},    {60, 50, 60, 0},
            {74, 50, 74, 0},     {76, 75, 76, 0},     {99, 75, 99, 0},     {101, 100, 101, 16},
            {149, 100, 149, 16}, {151, 150, 151, 244}, {179, 150, 179, 244}, {181, 180, 181, 16},
            {199, 180, 199, 16}, {201, 200, 201, 16}, {204, 200, 204, 16}, {50, 0, 0, 0},
            {75, 0, 0, 0},       {100, 0, 0, 0},      {150, 0, 0, 0},      {180, 0, 0, 0},
            {200, 0, 0, 0},      {205, 0, 0, 0},
        };
        for (const auto &c : cases)
            QTest::addRow("%d", c[0]) << c[0] << c[1] << c[2] << c[3];
    }
    void intelligentTypes()
    {
        QFETCH(int, reported);
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, itemSize);
        NoticeHolder h(makeNotice(reported, QStringLiteral("/pic/a.jpg")));
        h.notice->param5 = 77;
        h.notice->itemCount = 2;
        // Both arrays are filled in every row, so it is the reported type that must decide which
        // of them is read, not which one happens to be present.
        h.notice->items16 = items(2, 16);
        h.notice->items244 = items(2, 244);
        const EventDBInfo e = EventNoticeRules::intelligentEvent(AlarmNoticeView(*h.notice));
        QCOMPARE(e.alarmType, type);
        QCOMPARE(e.alarmSubType, subType);
        QCOMPARE(e.alarmId, 77);
        QCOMPARE(QByteArray(e.picture), QByteArray("/pic/a.jpg"));
        if (itemSize == 0) {
            QCOMPARE(e.targetCount, 0);
            QVERIFY(!e.targets);
            return;
        }
        QCOMPARE(e.targetCount, 2);
        QVERIFY(e.targets);
        // The second item's rectangle: the whole 16-byte item, or bytes 200-215 of a 244-byte one.
        const int offset = itemSize == 16 ? 0 : 200;
        // Taking the second item checks the step between items as well as the offset inside one.
        // With 244-byte items the rectangle starts at byte 244 + 200 = 444 of the array, with
        // 16-byte items at byte 16.
        const QByteArray expected = QByteArray(static_cast<const char *>(itemSize == 16 ? h.notice->items16
                                                                                         : h.notice->items244)
                                                   + itemSize + offset,
                                               16);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&e.targets[1]), 16), expected);
    }

    // This type is stored with subtype 52, whose targets come from the 244-byte items. Three
    // 16-byte items are no substitute, and the count must drop to 0 along with the null pointer,
    // so that nobody walks three targets that aren't there.
    void missing244ArrayGivesNoTargets()
    {
        NoticeHolder h(makeNotice(AlarmType::FaceDetect, QStringLiteral("/pic/a.jpg")));
        h.notice->itemCount = 3;
        h.notice->items16 = items(3, 16);
        const EventDBInfo e = EventNoticeRules::intelligentEvent(AlarmNoticeView(*h.notice));
        QCOMPARE(e.alarmType, 50);
        QCOMPARE(e.alarmSubType, 52);
        QCOMPARE(e.targetCount, 0);
        QVERIFY(!e.targets);
    }

    // The history picture lies in the same folder: the file name gets pre_ in front and loses the
    // dot before its suffix, so 7_2_3.jpg becomes pre_7_2_3jpg.
    void historyPath_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("history");
        QTest::newRow("with suffix") << "/pic/a1.jpg" << "/pic/pre_a1jpg";
        QTest::newRow("no suffix") << "/pic/a1" << "/pic/pre_a1";
        QTest::newRow("day folder") << "/data/alarm/2026-12-14/7_2_3.jpg" << "/data/alarm/2026-12-14/pre_7_2_3jpg";
    }
    void historyPath()
    {
        QFETCH(QString, picture);
        QFETCH(QString, history);
        QCOMPARE(EventNoticeRules::historyPicturePath(picture), history);
        // The intelligent record must carry the same path that the function gives when called
        // directly.
        NoticeHolder h(makeNotice(AlarmType::LineCross, picture));
        const EventDBInfo e = EventNoticeRules::intelligentEvent(AlarmNoticeView(*h.notice));
        QCOMPARE(QString::fromUtf8(e.hisPicture), history);
    }

    // Plan levels 0 to 3 give 4 minus the plan level, so plan 0 is the highest level, 4. No plan,
    // -1, gives 1, the same as plan 3.
    void gradeFromPlanLevel_data()
    {
        QTest::addColumn<int>("planLevel");
        QTest::addColumn<int>("level");
        QTest::newRow("no plan") << -1 << 1;
        QTest::newRow("plan 0") << 0 << 4;
        QTest::newRow("plan 1") << 1 << 3;
        QTest::newRow("plan 2") << 2 << 2;
        QTest::newRow("plan 3") << 3 << 1;
    }
    void gradeFromPlanLevel()
    {
        QFETCH(int, planLevel);
        QFETCH(int, level);
        QCOMPARE(EventNoticeRules::levelFromPlan(planLevel), level);
    }

    // A stored alarm changed: the alarm bars' counters move before the
    // record is announced; without a registered feed nothing happens.
    void handledAlarmMovesLevelCounters_data()
    {
        QTest::addColumn<int>("dealResult");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<QString>("heard");
        // Each counter move is written as level:delta. A disposed or ignored event leaves its
        // level, even when it is also marked as raised. For a raised event that is still open the
        // record already holds the new level, 3, so one is taken from level 2 and added to level
        // 3.
        QTest::newRow("disposed") << int(EventNoticeRules::Disposed) << true << "3:-1 event";
        QTest::newRow("ignored") << int(EventNoticeRules::Ignored) << false << "3:-1 event";
        QTest::newRow("raised") << int(EventNoticeRules::NotReceived) << true << "2:-1 3:1 event";
        QTest::newRow("received and raised") << int(EventNoticeRules::Received) << true << "2:-1 3:1 event";
        QTest::newRow("changed") << int(EventNoticeRules::NotReceived) << false << "event";
    }
    void handledAlarmMovesLevelCounters()
    {
        QFETCH(int, dealResult);
        QFETCH(bool, raised);
        QFETCH(QString, heard);
        EventDBInfo info;
        info.alarmLevel = 3;
        info.dealResult = dealResult;
        EventCenterPages::announceEventChange(info, raised);  // no feed yet

        auto feed = std::make_shared<EventChangeFeed>();
        PageRegistry::instance().setEventChangeFeed(feed);
        QStringList got;
        // Both lambdas append to the same list as the signals are emitted, which lets a single
        // string check the order of counters and event too.
        QObject::connect(feed.get(), &EventChangeFeed::levelCountChanged, feed.get(),
                         [&got](int level, int delta) { got << QStringLiteral("%1:%2").arg(level).arg(delta); });
        QObject::connect(feed.get(), &EventChangeFeed::eventChanged, feed.get(),
                         [&got](const EventDBInfo &e) { got << (e.alarmLevel == 3 ? "event" : "other"); });
        EventCenterPages::announceEventChange(info, raised);
        // Taken out before the comparison, which returns early on failure: the next row's first
        // call relies on no feed being registered.
        PageRegistry::instance().setEventChangeFeed(nullptr);
        QCOMPARE(got.join(' '), heard);
    }
};

QTEST_GUILESS_MAIN(EventNoticeRulesTest)
#include "tst_EventNoticeRules.moc"
