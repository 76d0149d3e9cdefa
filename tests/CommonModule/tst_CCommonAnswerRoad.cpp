// The three roads of the callback, the tick, and the notices' lifetimes.
#include "AlarmNoticeView.h"
#include "AnswerQueueLimit.h"
#include "BridgeTestSupport.h"

#include <atomic>
#include <cstring>

// Each test builds its own BridgeUnderTest, feeds records through the fake back end and then looks
// at where they ended up: the play time table, the pending alarm list or the answer queue. Queued
// answers turn into notices in tick() or drain(), or in the event loop once StartNoticeTimer() has
// been called. The counts are therefore checked before draining and the recorded notices after it.
// Alarms taken from the pending list belong to the taker, which has to Release() them.
class TestCCommonAnswerRoad : public QObject
{
    Q_OBJECT
private slots:
    void playTimeAnswersOnlyFillTheTable();
    void alarmRecordsGoToThePendingList();
    void offlineAlarmAlsoTravelsTheAnswerRoad();
    void alarm804ItemsAreCopiedByType_data();
    void alarm804ItemsAreCopiedByType();
    void alarm804CountIsBounded();
    void refusedAlarmLeavesNoTrace();
    void answersWaitForTheTimerAndArriveInOrder();
    void callbacksFromSeveralThreadsKeepEachThreadsOrder();
    void aBurstDrainsWithinFewTicks();
    void tinyBudgetStillDrainsInOrder();
    void aFullQueueGivesWayOnlyWhereTheKindAllows();
    void noticeReleasedAfterTenSecondsUnlessReferenced();
    void everyExpiredNoticeGoesInOneTick();
    void clockGoingBackwardsKeepsNotices();
    void shutdownLetsGoOfQueuedAndHeld();
    void realTickDeliversOnGuiThread();
    void answerArrivingAfterStartNeedsNoTick();
    void noticeTickRunsOnlyWhileNoticesAreHeld();
};

// Shorthand with defaults for the fields a test does not care about. The third text cannot be
// given here, so a test that needs it calls makeAnswer itself; block pointers are set on the
// returned record. The first text arrives as the notice's deviceId.
static LogicMessage answer(int code, int v1 = 0, int v2 = 0, int v3 = 0, int v4 = 0,
                           const QByteArray &t1 = QByteArray(), const QByteArray &t2 = QByteArray())
{
    return FakeLogicMdl::makeAnswer(code, v1, v2, v3, v4, t1, t2);
}

// The third int is the play handle and the fourth its time. These records are stored during the
// callback itself, so the values can be read without a tick and nothing is left to broadcast.
void TestCCommonAnswerRoad::playTimeAnswersOnlyFillTheTable()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    t.fake->answerFromThread(answer(LogicCode::PlayProgress, 0, 0, 12, 3600));
    t.fake->answerFromThread(answer(LogicCode::PlayProgress, 0, 0, 13, 0));
    // A negative time must read back as 0, the same as a handle that has no entry.
    t.fake->answerFromThread(answer(LogicCode::PlayProgress, 0, 0, 14, -5));
    t.fake->answerFromThread(answer(LogicCode::PlayProgress, 0, 0, 0, 100));
    QCOMPARE(t.bridge->GetPlayTimeOf(12), qint64(3600));
    QCOMPARE(t.bridge->GetPlayTimeOf(13), qint64(0));
    QCOMPARE(t.bridge->GetPlayTimeOf(14), qint64(0));
    QCOMPARE(t.bridge->queuedAnswerCount(), 0);
    t.drain();
    QVERIFY(rec.notices.isEmpty());
    // Removing the entry makes the lookup fall back to 0, so 3600 must not linger for a handle
    // that is used again.
    t.bridge->RemovePlayTime(12);
    QCOMPARE(t.bridge->GetPlayTimeOf(12), qint64(0));
}

// The second int decides the road for a motion alarm: with 1 it goes to the pending list only,
// with 0 to the answer queue only. One record of each kind therefore gives one pending alarm and
// one queued answer.
void TestCCommonAnswerRoad::alarmRecordsGoToThePendingList()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    // 801 with second int 1: alarm type 3 (motion), channel 2 from 0, fourth int 9
    t.fake->answerFromThread(answer(LogicCode::DeviceAlarm, 3, 1, 2, 9, "17", "2026-01-02 03:04:05"));
    // 801 with second int 0 (alarm end): answer road only
    t.fake->answerFromThread(answer(LogicCode::DeviceAlarm, 3, 0, 2, 0, "17"));
    QCOMPARE(t.bridge->pendingAlarmCount(), 1);
    QCOMPARE(t.bridge->queuedAnswerCount(), 1);

    QList<DEVICENOTICE *> alarms;
    // The return value is a status, not a count: it is 0 although one alarm is handed over. The
    // number taken is the size of the list.
    QCOMPARE(t.bridge->TakePendingAlarms(alarms), 0);
    QCOMPARE(alarms.size(), 1);
    DEVICENOTICE *a = alarms.first();
    QCOMPARE(a->code, LogicCode::DeviceAlarm);
    QCOMPARE(a->subCode, 3);
    QCOMPARE(a->result, 1);
    // The record counts channels from 0 and the notice from 1, so 2 becomes 3.
    QCOMPARE(a->channel, 3);
    QCOMPARE(a->param5, 9);
    QCOMPARE(a->deviceId, QStringLiteral("17"));
    QCOMPARE(a->timeText, QStringLiteral("2026-01-02 03:04:05"));
    // A pending alarm carries no creation time and exactly one reference. That reference passes to
    // the caller, so the single Release() below ends it.
    QCOMPARE(a->created, qint64(0));
    QCOMPARE(a->refCount(), 1);
    a->Release();
    QCOMPARE(t.bridge->pendingAlarmCount(), 0);

    // The spy is connected before the drain, because the device-down signal would be sent while
    // the queued answer is dispatched.
    QSignalSpy down(t.bridge, &CCommon::signalDeviceDown);
    t.drain();
    // A motion alarm's end is broadcast but does not mean the device is down.
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices.first().result, 0);
    QCOMPARE(down.count(), 0);
}

// Type 22 with second int 1 takes both roads: one pending alarm for the alarm list and one queued
// answer that raises signalDeviceDown and the broadcast.
void TestCCommonAnswerRoad::offlineAlarmAlsoTravelsTheAnswerRoad()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    QSignalSpy down(t.bridge, &CCommon::signalDeviceDown);
    // Stays -1 if the broadcast never comes. The listener stores how many device-down signals had
    // been seen by then, so the 1 expected below proves that signalDeviceDown goes out before the
    // broadcast.
    int downBeforeBroadcast = -1;
    // Declared after the variables the lambda captures by reference, so it is destroyed first and
    // the connection ends before they do.
    QObject ctx;
    connect(t.bridge, &CCommon::signalDeviceNotice, &ctx,
            [&] { downBeforeBroadcast = down.count(); });
    t.fake->answerFromThread(answer(LogicCode::DeviceAlarm, 22, 1, 0, 0, "5"));
    QCOMPARE(t.bridge->pendingAlarmCount(), 1);
    QCOMPARE(t.bridge->queuedAnswerCount(), 1);
    t.drain();
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.first().first().toInt(), 5);
    QCOMPARE(downBeforeBroadcast, 1);
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices.first().code, LogicCode::DeviceAlarm);
    QCOMPARE(rec.notices.first().subCode, 22);

    // Result 2: neither signal.
    t.fake->answerFromThread(answer(LogicCode::DeviceAlarm, 22, 2, 0, 0, "5"));
    t.drain();
    QCOMPARE(down.count(), 1);
    QCOMPARE(rec.notices.size(), 1);
}

// The item size picks both the array to compare and the number of bytes: 154 with 3 items checks 3
// * 244 = 732 bytes of items244. Size 0 stands for the row where no array may exist. Type 154 is
// the one that changes on the way, to 151, and it arrives with result 3.
void TestCCommonAnswerRoad::alarm804ItemsAreCopiedByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("expectType");
    QTest::addColumn<int>("expectResult");
    QTest::addColumn<int>("itemSize");
    QTest::newRow("154 reported as 151") << 154 << 3 << 151 << 3 << 244;
    QTest::newRow("52 face items") << 52 << 2 << 52 << 1 << 244;
    QTest::newRow("153 comparison") << 153 << 2 << 153 << 3 << 1080;
    QTest::newRow("181 rectangles") << 181 << 4 << 181 << 1 << 16;
    QTest::newRow("no items") << 181 << 0 << 181 << 1 << 0;
}

// The record offers all three item arrays at once, and the type alone decides which is copied. The
// sources are local byte arrays, not blocks from AllocBlock, so the callback must copy from them
// and must not free them.
void TestCCommonAnswerRoad::alarm804ItemsAreCopiedByType()
{
    QFETCH(int, type);
    QFETCH(int, items);
    QFETCH(int, expectType);
    QFETCH(int, expectResult);
    QFETCH(int, itemSize);
    BridgeUnderTest t;
    // Room for 8 items of each size, more than the 4 that the largest row asks for.
    QByteArray small(16 * 8, 0), mid(244 * 8, 0), large(1080 * 8, 0);
    // Each source is filled with a different step, so a copy from the wrong array shows up: byte 1
    // is 3 here, 5 in the middle one and 7 in the large one.
    for (int i = 0; i < small.size(); ++i) small[i] = char(i * 3);
    for (int i = 0; i < mid.size(); ++i) mid[i] = char(i * 5);
    for (int i = 0; i < large.size(); ++i) large[i] = char(i * 7);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::ItemAlarm, type, items, 1, 4, "8", "t", "/pic/a.jpg");
    m.data = small.data();
    m.items244 = mid.data();
    m.items1080 = large.data();
    t.fake->answerFromThread(m);
    // Unlike code 801, nothing may be queued here, whatever the type.
    QCOMPARE(t.bridge->queuedAnswerCount(), 0);
    QList<DEVICENOTICE *> alarms;
    t.bridge->TakePendingAlarms(alarms);
    QCOMPARE(alarms.size(), 1);
    DEVICENOTICE *a = alarms.first();
    QCOMPARE(a->code, LogicCode::ItemAlarm);
    QCOMPARE(a->subCode, expectType);
    QCOMPARE(a->result, expectResult);
    QCOMPARE(a->channel, 2);
    QCOMPARE(a->param5, 4);
    QCOMPARE(a->extraText, QStringLiteral("/pic/a.jpg"));
    // The event centre reads the picture path through the alarm view.
    QCOMPARE(AlarmNoticeView(*a).picturePath(), QStringLiteral("/pic/a.jpg"));
    QCOMPARE(AlarmNoticeView(*a).noticeValue(), 4);
    QCOMPARE(a->itemCount, items);
    // Only the bytes that were asked for are compared; what lies behind them in the source is not
    // part of the notice.
    const int bytes = items * itemSize;
    if (itemSize == 244)
        QCOMPARE(QByteArray(static_cast<char *>(a->items244), bytes), mid.left(bytes));
    else if (itemSize == 1080)
        QCOMPARE(QByteArray(static_cast<char *>(a->items1080), bytes), large.left(bytes));
    else if (itemSize == 16)
        QCOMPARE(QByteArray(static_cast<char *>(a->items16), bytes), small.left(bytes));
    else
        QVERIFY(!a->items16 && !a->items244 && !a->items1080);
    a->Release();
}

// Three counts that cannot be taken at face value: far too large, negative, and positive without a
// source array. Each still yields an alarm, only its items differ.
void TestCCommonAnswerRoad::alarm804CountIsBounded()
{
    BridgeUnderTest t;
    QByteArray small(16 * LogicBlock::AlarmItemMax, 'x');
    // 1 << 28 items of 16 bytes are 2^32 bytes, which wraps to 0 in 32-bit arithmetic. The count
    // has to be cut to AlarmItemMax before the size is worked out, and the source above holds
    // exactly that many items.
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::ItemAlarm, 181, 1 << 28, 0, 0, "8");
    m.data = small.data();
    t.fake->answerFromThread(m);
    LogicMessage neg = FakeLogicMdl::makeAnswer(LogicCode::ItemAlarm, 181, -4, 0, 0, "8");
    t.fake->answerFromThread(neg);
    LogicMessage missing = FakeLogicMdl::makeAnswer(LogicCode::ItemAlarm, 52, 2, 0, 0, "8");
    t.fake->answerFromThread(missing);  // no source: zero-filled items
    QList<DEVICENOTICE *> alarms;
    t.bridge->TakePendingAlarms(alarms);
    QCOMPARE(alarms.size(), 3);
    QCOMPARE(alarms[0]->itemCount, int(LogicBlock::AlarmItemMax));
    QCOMPARE(alarms[1]->itemCount, 0);
    QVERIFY(!alarms[1]->items16);
    // Two items of 244 bytes make 488. With no source the notice still reports its items, so they
    // must be readable and zero.
    QCOMPARE(QByteArray(static_cast<char *>(alarms[2]->items244), 488), QByteArray(488, 0));
    for (DEVICENOTICE *a : alarms)
        a->Release();
}

// A refusal has to stop the record before either road. The first record is an offline alarm, which
// would otherwise be both pending and queued, so it covers both.
void TestCCommonAnswerRoad::refusedAlarmLeavesNoTrace()
{
    // Declared before the bridge so that it outlives it; the bridge is only given a pointer.
    RecordingFilter filter;
    filter.pass = false;
    CCommon::SetAlarmSubscriptionFilter(&filter);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    t.fake->answerFromThread(answer(LogicCode::DeviceAlarm, 22, 1, 4, 0, "33", "2026-05-06 07:08:09"));
    t.fake->answerFromThread(answer(LogicCode::ItemAlarm, 154, 0, 1, 0, "34", "x"));
    t.drain();
    QCOMPARE(t.bridge->pendingAlarmCount(), 0);
    QCOMPARE(t.bridge->queuedAnswerCount(), 0);
    QVERIFY(rec.notices.isEmpty());
    QCOMPARE(filter.asked.size(), 2);
    QCOMPARE(filter.asked[0].device, 33);
    // The filter is asked with the values a notice would carry: channel 4 has become 5 here, and
    // type 154 has become 151 in the second question. A subscription is thus matched against the
    // converted numbers.
    QCOMPARE(filter.asked[0].channel, 5);
    QCOMPARE(filter.asked[0].type, 22);
    QCOMPARE(filter.asked[0].time, QStringLiteral("2026-05-06 07:08:09"));
    QCOMPARE(filter.asked[1].type, 151);
}

// Without StartNoticeTimer() the event loop alone must not deliver anything; the answers stay
// queued until tick() is called by hand.
void TestCCommonAnswerRoad::answersWaitForTheTimerAndArriveInOrder()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "1"));
    t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "2"));
    QCoreApplication::processEvents();
    QVERIFY(rec.notices.isEmpty());
    QCOMPARE(t.bridge->queuedAnswerCount(), 2);
    t.tick();
    QCOMPARE(rec.notices.size(), 2);
    QCOMPARE(rec.notices[0].deviceId, QStringLiteral("1"));
    QCOMPARE(rec.notices[1].deviceId, QStringLiteral("2"));
}

// Order is promised within one thread, not between threads, so each thread's sequence is checked
// on its own. For example, message 9 goes to thread 1 as its third and carries "1:2".
void TestCCommonAnswerRoad::callbacksFromSeveralThreadsKeepEachThreadsOrder()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    const int threads = 4, perThread = 250;
    QList<LogicMessage> msgs;
    // Message i goes to thread i % threads; text1 holds "thread:seq".
    for (int i = 0; i < threads * perThread; ++i)
        msgs.append(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0,
                           QByteArray::number(i % threads) + ':' + QByteArray::number(i / threads)));
    // Alarms and play times mixed in from the same threads.
    for (int i = 0; i < 40; ++i)
        msgs.append(answer(LogicCode::PlayProgress, 0, 0, 100 + i, 1000 + i));
    // Motion alarms with second int 1 go to the pending list only, so they add 40 there and
    // nothing to the 1000 notices expected below.
    for (int i = 0; i < 40; ++i)
        msgs.append(answer(LogicCode::DeviceAlarm, 3, 1, 0, 0, "9"));
    t.fake->answerFromThreads(msgs, threads);
    QCOMPARE(t.bridge->pendingAlarmCount(), 40);
    // Handle 139 is the last one sent, i = 39, with time 1000 + 39.
    QCOMPARE(t.bridge->GetPlayTimeOf(139), qint64(1039));
    t.drain();
    QCOMPARE(rec.notices.size(), threads * perThread);
    // The next sequence number expected from each thread. A lost, doubled or overtaken answer
    // breaks the match at that point.
    QVector<int> next(threads, 0);
    for (const NoticeSnapshot &s : rec.notices) {
        const QStringList parts = s.deviceId.split(':');
        const int th = parts[0].toInt();
        QCOMPARE(parts[1].toInt(), next[th]);
        ++next[th];
    }
    QList<DEVICENOTICE *> alarms;
    t.bridge->TakePendingAlarms(alarms);
    for (DEVICENOTICE *a : alarms)
        a->Release();
}

// With a budget of a whole second, one tick has to take all 1000 answers rather than a fixed
// number per tick.
void TestCCommonAnswerRoad::aBurstDrainsWithinFewTicks()
{
    BridgeUnderTest t;
    t.bridge->SetTickBudgetMs(1000);
    NoticeRecorder rec(t.bridge);
    for (int i = 0; i < 1000; ++i)
        t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, QByteArray::number(i)));
    t.tick();
    QCOMPARE(rec.notices.size(), 1000);
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(rec.notices[i].deviceId.toInt(), i);
    QCOMPARE(t.bridge->queuedAnswerCount(), 0);
}

// The budget ends a tick early but must lose or reorder nothing. 200 notices at half a millisecond
// or more take at least 100 ms, far beyond a budget of 1 ms, so more than one tick is needed.
void TestCCommonAnswerRoad::tinyBudgetStillDrainsInOrder()
{
    BridgeUnderTest t;
    t.bridge->SetTickBudgetMs(1);
    NoticeRecorder rec(t.bridge);
    QObject ctx;
    // A slow listener: each notice costs about half a millisecond.
    connect(t.bridge, &CCommon::signalDeviceNotice, &ctx, [] { QThread::usleep(500); });
    for (int i = 0; i < 200; ++i)
        t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, QByteArray::number(i)));
    int ticks = 0;
    // The limit of 1000 ticks turns a queue that no longer moves into a failed check instead of an
    // endless loop.
    while (t.bridge->queuedAnswerCount() > 0 && ticks < 1000) {
        t.tick();
        ++ticks;
    }
    QVERIFY(ticks > 1);
    QCOMPARE(rec.notices.size(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(rec.notices[i].deviceId.toInt(), i);
}

// At its bound the queue drops a report that is never broadcast and lets a
// download's newer progress take the place of the one still waiting; every
// other answer is still queued, in order.
void TestCCommonAnswerRoad::aFullQueueGivesWayOnlyWhereTheKindAllows()
{
    BridgeUnderTest t;
    // Large enough that the budget does not cut the drain of a full queue short.
    t.bridge->SetTickBudgetMs(100000);
    // The recorder is asked for 32 bytes of each notice's data, which the progress check at the
    // end reads.
    NoticeRecorder rec(t.bridge, 32);
    const int bound = AnswerQueueLimit::Bound;
    for (int i = 0; i < bound - 1; ++i)
        t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, QByteArray::number(i)));
    // Takes the last free place, index bound - 1. The later record for the same download must end
    // up at this index.
    t.fake->answer(answer(LogicCode::DownloadProgress, 7, 2, 10, 100, "5"));
    QCOMPARE(t.bridge->queuedAnswerCount(), bound);

    // One warning is expected, for the dropped report. QTest also fails the test if the announced
    // message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answer queue is full"));
    t.fake->answer(answer(LogicCode::PtzReport, 0, 0, 1, 0, "5"));
    t.fake->answer(answer(LogicCode::DownloadProgress, 7, 2, 60, 100, "5"));
    QCOMPARE(t.bridge->queuedAnswerCount(), bound);
    // Another download's progress, an alarm output report and a device state
    // go on waiting beyond the bound.
    t.fake->answer(answer(LogicCode::DownloadProgress, 8, 2, 1, 100, "5"));
    t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "last"));
    QCOMPARE(t.bridge->queuedAnswerCount(), bound + 2);

    t.drain();
    QCOMPARE(rec.notices.size(), bound + 2);
    // Still at the old place but with the new content: 60 instead of 10. The download's number, 7,
    // comes back as param4.
    const NoticeSnapshot &merged = rec.notices[bound - 1];
    QCOMPARE(merged.code, int(LogicCode::DownloadProgress));
    QCOMPARE(merged.param4, 7);
    qint64 done = 0;
    QCOMPARE(merged.dataBytes.size(), 32);
    // The finished amount lies 16 bytes into the data. It is copied out because a byte array gives
    // no promise about alignment for a qint64.
    std::memcpy(&done, merged.dataBytes.constData() + 16, sizeof done);
    QCOMPARE(done, qint64(60));
    QCOMPARE(rec.notices[bound].param4, 8);
    QCOMPARE(rec.notices[bound + 1].deviceId, QStringLiteral("last"));
    for (const NoticeSnapshot &n : qAsConst(rec.notices))
        QVERIFY(n.code != LogicCode::PtzReport);
}

// The bridge's own reference ends when a notice is more than 10 s old, while a listener's AddRef()
// keeps the object alive beyond that. The clock is replaced and counts in seconds, so no real
// waiting is needed.
void TestCCommonAnswerRoad::noticeReleasedAfterTenSecondsUnlessReferenced()
{
    BridgeUnderTest t;
    std::atomic<qint64> now{1000};
    t.bridge->SetNoticeClock([&] { return now.load(); });
    NoticeRecorder keeper(t.bridge);
    keeper.keepReference = true;
    NoticeRecorder watcher(t.bridge);

    t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "1"));
    t.tick();
    QCOMPARE(watcher.notices.size(), 1);
    // QPointer turns null when the notice is destroyed, which makes the release visible without
    // touching freed memory. It has to be set while the notice is still alive.
    QPointer<DEVICENOTICE> held = watcher.notices[0].notice;
    // The keeper references the first notice only; the second is left to the bridge alone.
    keeper.keepReference = false;
    t.fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "2"));
    t.tick();
    QPointer<DEVICENOTICE> free = watcher.notices[1].notice;
    QCOMPARE(t.bridge->heldNoticeCount(), 2);

    now = 1010;  // exactly 10 s: kept
    t.tick();
    QVERIFY(held && free);
    now = 1011;
    t.tick();
    QCOMPARE(t.bridge->heldNoticeCount(), 0);
    QVERIFY(!free);
    QVERIFY(held);  // the listener still holds it
    // The bridge has given up its reference, so the one left is the keeper's.
    QCOMPARE(held->refCount(), 1);
    keeper.releaseKept();
    QVERIFY(!held);
}

void TestCCommonAnswerRoad::everyExpiredNoticeGoesInOneTick()
{
    BridgeUnderTest t;
    qint64 now = 0;
    t.bridge->SetNoticeClock([&] { return now; });
    t.bridge->SetTickBudgetMs(1000);
    for (int i = 0; i < 300; ++i)
        t.fake->answer(answer(9999));  // unknown code: held, never broadcast
    // All 300 must be dispatched in this one tick to share creation time 0, hence the generous
    // budget above.
    t.tick();
    QCOMPARE(t.bridge->heldNoticeCount(), 300);
    now = 5;
    t.fake->answer(answer(LogicCode::DeviceStateChanged));
    t.tick();
    // The first 300 are now 11 s old and the later one 6 s, so exactly one may remain.
    now = 11;
    t.tick();
    // The 300 older than 10 s are gone at once; the younger one stays.
    QCOMPARE(t.bridge->heldNoticeCount(), 1);
}

// After the jump from 500 to 100 the age is -400 s. That has to count as not yet due; an unsigned
// difference would look huge and release the notice at once.
void TestCCommonAnswerRoad::clockGoingBackwardsKeepsNotices()
{
    BridgeUnderTest t;
    qint64 now = 500;
    t.bridge->SetNoticeClock([&] { return now; });
    t.fake->answer(answer(LogicCode::DeviceStateChanged));
    t.tick();
    now = 100;
    t.tick();
    QCOMPARE(t.bridge->heldNoticeCount(), 1);
}

// Covers what the bridge may still have at shutdown: queued answers, a pending alarm, a notice it
// holds alone and one that a listener holds too. The last must survive the bridge and go with the
// listener's own release.
void TestCCommonAnswerRoad::shutdownLetsGoOfQueuedAndHeld()
{
    // On the heap so that the bridge can be destroyed in the middle of the test and the notices
    // checked afterwards.
    auto *t = new BridgeUnderTest;
    NoticeRecorder keeper(t->bridge);
    keeper.keepReference = true;
    t->fake->answer(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "1"));
    t->tick();
    keeper.keepReference = false;
    QPointer<DEVICENOTICE> kept = keeper.notices[0].notice;
    t->fake->answer(answer(LogicCode::DeviceStateChanged));
    t->tick();
    QPointer<DEVICENOTICE> held = keeper.notices[1].notice;
    // Still queued at shutdown, one with a block the dispatcher would have freed.
    LogicMessage search = answer(LogicCode::SearchOnlineDevices, 0, 0, 2);
    search.data = LogicBlock::AllocBlock(64);
    t->fake->answer(search);
    t->fake->answer(answer(LogicCode::DeviceAlarm, 22, 1, 0, 0, "4"));
    // The search and the offline alarm are queued; the offline alarm is also the pending one.
    QCOMPARE(t->bridge->queuedAnswerCount(), 2);
    QCOMPARE(t->bridge->pendingAlarmCount(), 1);
    // Cleared right before the delete, so the log holds the shutdown calls alone. Their order
    // matters: stop, then destroy, then uninit.
    FakeLogicMdl::resetLifecycle();
    delete t;
    QCOMPARE(FakeLogicMdl::lifecycleLog(),
             QStringList({"stop", "destroy", "uninit"}));
    QVERIFY(!held);
    QVERIFY(kept);
    keeper.releaseKept();
    QVERIFY(!kept);
}

void TestCCommonAnswerRoad::realTickDeliversOnGuiThread()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    QThread *gui = QThread::currentThread();
    QThread *seen = nullptr;
    QObject ctx;
    connect(t.bridge, &CCommon::signalDeviceNotice, &ctx, [&] { seen = QThread::currentThread(); });
    QSignalSpy spy(t.bridge, &CCommon::signalDeviceNotice);
    t.fake->answerFromThread(answer(LogicCode::DeviceStateChanged, 0, 0, 0, 0, "3"));
    QVERIFY(!spy.wait(150));  // the tick has not started yet
    t.bridge->StartNoticeTimer();
    // The signal may already have been sent by the time StartNoticeTimer() returns, and wait()
    // would then sit waiting for another one. The count is therefore looked at first; the long
    // limit only matters when nothing arrives.
    QVERIFY(spy.count() == 1 || spy.wait(30000));
    QCOMPARE(seen, gui);
}

// Here tick() is never called: once the timer has been started, handling the GUI thread's events
// is enough to deliver answers, both the one queued earlier and those that come later.
void TestCCommonAnswerRoad::answerArrivingAfterStartNeedsNoTick()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    t.fake->answerFromThread(answer(416, 0, 0, 0, 0, "1"));
    t.bridge->StartNoticeTimer();
    // The answer that waited for the start goes out with the first events.
    QCoreApplication::processEvents();
    QCOMPARE(rec.notices.size(), 1);
    // Later ones are broadcast as soon as the GUI thread handles its events,
    // several in one go and in their order.
    t.fake->answerFromThread(answer(416, 0, 0, 0, 0, "2"));
    t.fake->answerFromThread(answer(416, 0, 0, 0, 0, "3"));
    QCoreApplication::processEvents();
    QCOMPARE(rec.notices.size(), 3);
    QCOMPARE(rec.notices[1].deviceId, QStringLiteral("2"));
    QCOMPARE(rec.notices[2].deviceId, QStringLiteral("3"));
    QCOMPARE(t.bridge->queuedAnswerCount(), 0);
}

// The delay is -1 while nothing is held. Otherwise it follows the oldest notice, which goes once
// its age passes 10 s, that is 11 s after its creation on this clock of whole seconds.
void TestCCommonAnswerRoad::noticeTickRunsOnlyWhileNoticesAreHeld()
{
    BridgeUnderTest t;
    qint64 now = 1000;
    t.bridge->SetNoticeClock([&] { return now; });
    t.bridge->StartNoticeTimer();
    QCoreApplication::processEvents();
    QCOMPARE(t.bridge->noticeTickDelayMs(), -1);

    // Set for the moment the oldest held notice is let go, and no sooner.
    t.fake->answer(answer(LogicCode::DeviceStateChanged));
    QCoreApplication::processEvents();
    QCOMPARE(t.bridge->heldNoticeCount(), 1);
    QCOMPARE(t.bridge->noticeTickDelayMs(), 11000);
    now = 1005;
    t.fake->answer(answer(LogicCode::DeviceStateChanged));
    QCoreApplication::processEvents();
    QCOMPARE(t.bridge->heldNoticeCount(), 2);
    // The second notice does not set the tick anew: the delay stays as it was set for the first
    // one, although only 6 s are left until 1011.
    QCOMPARE(t.bridge->noticeTickDelayMs(), 11000);

    now = 1011;
    t.tick();
    QCOMPARE(t.bridge->heldNoticeCount(), 1);
    // The remaining notice dates from 1005 and is due at 1016, 5 s after the current 1011.
    QCOMPARE(t.bridge->noticeTickDelayMs(), 5000);
    // A tick that came early finds nothing due and is set again.
    now = 1015;
    t.tick();
    QCOMPARE(t.bridge->heldNoticeCount(), 1);
    QCOMPARE(t.bridge->noticeTickDelayMs(), 1000);
    now = 1016;
    t.tick();
    QCOMPARE(t.bridge->heldNoticeCount(), 0);
    QCOMPARE(t.bridge->noticeTickDelayMs(), -1);
}

// Supplies a QCoreApplication without any windows; processEvents() and QSignalSpy::wait() in the
// tests depend on it.
QTEST_GUILESS_MAIN(TestCCommonAnswerRoad)
#include "LogicBlock.h"
#include "tst_CCommonAnswerRoad.moc"
