// Answers and arguments the bridge must not believe: counts beyond what a
// notice or a device can hold, values whose sums do not fit an int, and
// blocks still queued when the bridge goes away.
#include "BridgeTestSupport.h"

#include "ChannelKey.h"
#include "DeviceNoticeView.h"
#include "LogicBlock.h"
#include "NoticeDecoderTable.h"

#include <climits>
#include <cstring>

class TestCCommonHostileAnswers : public QObject
{
    Q_OBJECT
private slots:
    void comparisonFacesBoundedByTheNotice_data();
    void comparisonFacesBoundedByTheNotice();
    void recordSegmentsBoundedBeforeTheCopy_data();
    void recordSegmentsBoundedBeforeTheCopy();
    void loginCountsBeyondADeviceAreRefused_data();
    void loginCountsBeyondADeviceAreRefused();
    void queuedBlocksAreFreedAtShutdown_data();
    void queuedBlocksAreFreedAtShutdown();
    void aListenerMayFreeTheBlockItOwns();
    void noticeSumsThatDoNotFitAreRefused();
    void requestValuesThatDoNotFitAreRefused();
    void spaceLimitThatDoesNotFitIsRefused();
};

void TestCCommonHostileAnswers::comparisonFacesBoundedByTheNotice_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withBlock");
    QTest::addColumn<int>("expected");
    const int max = LogicBlock::AlarmItemMax;
    for (int code : {LogicCode::ManuIntelCompare, LogicCode::ManuIntelCompareText}) {
        QTest::addRow("%d three", code) << code << 3 << true << 3;
        QTest::addRow("%d at the bound", code) << code << max << true << max;
        QTest::addRow("%d beyond, with block", code) << code << max + 1 << true << max;
        QTest::addRow("%d 65535 without block", code) << code << 65535 << false << max;
        QTest::addRow("%d INT_MAX without block", code) << code << INT_MAX << false << max;
    }
}

void TestCCommonHostileAnswers::comparisonFacesBoundedByTheNotice()
{
    QFETCH(int, code);
    QFETCH(int, count);
    QFETCH(bool, withBlock);
    QFETCH(int, expected);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    rec.keepReference = true;
    // A block exactly as large as the answer says, its last byte marked.
    QByteArray faces;
    LogicMessage m = FakeLogicMdl::makeAnswer(code, 0, count, 5, 0, "9");
    if (withBlock) {
        faces = QByteArray(count * DEVICENOTICE::Item1080, 0);
        faces[expected * DEVICENOTICE::Item1080 - 1] = 'Z';
        m.data = faces.data();
    }
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices[0].count, expected);
    QCOMPARE(rec.notices[0].itemCount, expected);
    const DEVICENOTICE *n = rec.kept.first();
    QVERIFY(n->items1080);
    const char last = static_cast<const char *>(n->items1080)[expected * DEVICENOTICE::Item1080 - 1];
    QCOMPARE(last, withBlock ? 'Z' : '\0');
    rec.releaseKept();
}

void TestCCommonHostileAnswers::recordSegmentsBoundedBeforeTheCopy_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("expected");
    const int max = LogicBlock::RecordSegmentMax;
    QTest::newRow("three") << qint64(3) << 3;
    QTest::newRow("at the bound") << qint64(max) << max;
    QTest::newRow("one beyond") << qint64(max + 1) << max;
    QTest::newRow("INT_MAX") << qint64(INT_MAX) << max;
    QTest::newRow("high word set") << (qint64(1) << 32 | 3) << 3;
}

// The block the back end hands over holds at most a batch of segments, so
// a count claiming more must be cut before the segments are copied (the
// address sanitizer reports a copy past the block).
void TestCCommonHostileAnswers::recordSegmentsBoundedBeforeTheCopy()
{
    QFETCH(qint64, count);
    QFETCH(int, expected);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    rec.keepReference = true;
    QByteArray segments(expected * LogicBlock::RecordAttributeSize, 0);
    segments[segments.size() - 1] = 'Z';
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SearchRecordFiles, 0, 2, 0, 0, "9");
    m.wide2 = count;
    m.data = segments.data();
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices[0].count, expected);
    const DEVICENOTICE *n = rec.kept.first();
    QVERIFY(n->data);
    QCOMPARE(static_cast<const char *>(n->data)[expected * LogicBlock::RecordAttributeSize - 1], 'Z');
    rec.releaseKept();
}

void TestCCommonHostileAnswers::loginCountsBeyondADeviceAreRefused_data()
{
    QTest::addColumn<int>("videoIn");
    QTest::addColumn<int>("alarmIn");
    QTest::addColumn<qint64>("outputs");
    QTest::addColumn<int>("expectVideo");
    QTest::addColumn<int>("expectAlarm");
    QTest::addColumn<int>("expectOutputs");
    const int max = DeviceNoticeView::CountMax;
    QTest::newRow("ordinary") << 16 << 4 << qint64(2) << 16 << 4 << 2;
    QTest::newRow("at the bound") << max << max << qint64(max) << max << max << max;
    QTest::newRow("a million channels") << 1000000 << 4 << qint64(2) << 0 << 4 << 2;
    QTest::newRow("INT_MAX channels") << INT_MAX << 4 << qint64(2) << 0 << 4 << 2;
    QTest::newRow("alarm inputs beyond") << 8 << max + 1 << qint64(2) << 8 << 0 << 2;
    QTest::newRow("outputs beyond") << 8 << 4 << qint64(0x7FFFFFFF) << 8 << 4 << 0;
    QTest::newRow("negative") << -1 << INT_MIN << qint64(-5) << 0 << 0 << 0;
}

void TestCCommonHostileAnswers::loginCountsBeyondADeviceAreRefused()
{
    QFETCH(int, videoIn);
    QFETCH(int, alarmIn);
    QFETCH(qint64, outputs);
    QFETCH(int, expectVideo);
    QFETCH(int, expectAlarm);
    QFETCH(int, expectOutputs);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::LoginDevice, 1, 0, videoIn, alarmIn, "",
                                              "SER", "12");
    m.wide1 = outputs;
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices[0].result, 1);
    QCOMPARE(rec.notices[0].deviceId, QStringLiteral("12"));
    QCOMPARE(rec.notices[0].auxText, QStringLiteral("SER"));
    QCOMPARE(rec.notices[0].channel, expectVideo);
    QCOMPARE(rec.notices[0].param4, expectAlarm);
    QCOMPARE(rec.notices[0].param1, expectOutputs);
}

// Run with leak detection: a block the shutdown forgets is reported.
void TestCCommonHostileAnswers::queuedBlocksAreFreedAtShutdown_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("value2");
    QTest::addColumn<bool>("ownRequest");
    QTest::newRow("live block back") << LogicCode::LiveBlockReturned << 0 << false;
    QTest::newRow("live rectangle") << LogicCode::SetLiveWindowRect << 1 << false;
    QTest::newRow("online search") << LogicCode::SearchOnlineDevices << 0 << false;
    QTest::newRow("playback rectangle") << LogicCode::SetPlaybackWindowRect << 1 << false;
    QTest::newRow("decoder split") << LogicCode::DecoderWindows << 0 << false;
    QTest::newRow("polling start") << LogicCode::DecodePolling << 5 << false;
    QTest::newRow("polling set") << LogicCode::DecodePolling << 6 << false;
    QTest::newRow("virtual matrix") << LogicCode::SetVirtualMatrix << 0 << false;
    QTest::newRow("empty wall") << LogicCode::GetWallScene << 1 << false;
    QTest::newRow("empty scene") << LogicCode::SetWallScene << 1 << false;
    QTest::newRow("own scene") << LogicCode::SetWallScene << 2 << true;
}

void TestCCommonHostileAnswers::queuedBlocksAreFreedAtShutdown()
{
    QFETCH(int, code);
    QFETCH(int, value2);
    QFETCH(bool, ownRequest);
    BridgeUnderTest t;
    LogicMessage m = FakeLogicMdl::makeAnswer(code, 0, value2);
    m.data = LogicBlock::AllocBlock(64);
    if (ownRequest)
        m.requester = intptr_t(t.bridge);
    QVERIFY(NoticeDecoderTable::standard().releasesBlock(m, intptr_t(t.bridge)));
    t.fake->answer(m);
    QCOMPARE(t.bridge->queuedAnswerCount(), 1);
    // No tick: the bridge goes with the record still queued.
}

// A weekly task plan comes back to the page that sent it, which frees it while
// the notice is broadcast; the answer path must not read it afterwards (run
// with the address sanitizer).
void TestCCommonHostileAnswers::aListenerMayFreeTheBlockItOwns()
{
    BridgeUnderTest t;
    int answered = 0;
    QObject listener;
    QObject::connect(t.bridge, &CCommon::signalDeviceNotice, &listener, [&answered](void *notice) {
        auto *n = static_cast<DEVICENOTICE *>(notice);
        if (n->code == LogicCode::SetWallScene && n->data) {
            LogicBlock::FreeBlock(n->data);
            n->data = nullptr;
            ++answered;
        }
    });
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SetWallScene, 0, 1, 2, 0, "7", "1");
    m.requester = intptr_t(&listener);
    m.data = LogicBlock::AllocBlock(64);
    const int scenes = 1;
    std::memcpy(static_cast<char *>(m.data) + 20, &scenes, sizeof scenes);
    t.fake->answer(m);
    t.drain();
    QCOMPARE(answered, 1);
}

void TestCCommonHostileAnswers::noticeSumsThatDoNotFitAreRefused()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    // Result and channel are the record's values plus one: INT_MAX has none.
    t.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::StartRealPlay, INT_MAX, INT_MAX, 0, 7, "3"));
    // The server channel field of an entry already at INT_MAX stays there.
    QByteArray entry(LogicBlock::FaceServerChannelSize, 0);
    const int top = INT_MAX;
    std::memcpy(entry.data() + LogicBlock::FaceServerChannelField, &top, 4);
    LogicMessage add = FakeLogicMdl::makeAnswer(LogicCode::AddDevToFaceServer, 0, 0, 1);
    add.data = entry.data();
    t.fake->answer(add);
    // An alarm on channel INT_MAX (counted from 0) has no channel counted from 1.
    t.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::ItemAlarm, AlarmType::MotionDetect, 0,
                                            INT_MAX, 0, "3"));
    t.drain();
    QCOMPARE(rec.notices.size(), 2);
    QCOMPARE(rec.notices[0].result, 0);
    QCOMPARE(rec.notices[0].channel, 0);
    int field = 0;
    std::memcpy(&field, entry.constData() + LogicBlock::FaceServerChannelField, 4);
    QCOMPARE(field, INT_MAX);
    QList<DEVICENOTICE *> alarms;
    t.bridge->TakePendingAlarms(alarms);
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms[0]->channel, 0);
    for (DEVICENOTICE *a : alarms)
        a->Release();
}

void TestCCommonHostileAnswers::requestValuesThatDoNotFitAreRefused()
{
    BridgeUnderTest t;
    // A channel with no 0-based value is sent as the invalid channel it is.
    t.bridge->StopRealPlay(77, 0, INT_MIN, 12, 1);
    QCOMPARE(t.fake->lastRequest().msg.value2, INT_MIN);
    t.fake->clearRequests();
    // Kinds and pages packed by 65536 that do not fit are refused, nothing sent.
    QCOMPARE(t.bridge->SearchRecordFiles(40000, 1, 1, QStringLiteral("2026-01-01 00:00:00"),
                                         QStringLiteral("2026-01-01 01:00:00"), 12, QString(), 0),
             -1);
    QCOMPARE(t.bridge->QueryIntelCompare(1, QStringLiteral("x"), QStringLiteral("2026-01-01 00:00:00"),
                                         QStringLiteral("2026-01-01 01:00:00"), 0, 40000, 1, 0),
             -1);
    QCOMPARE(t.bridge->QueryIntelCompare(40000, QStringLiteral("x"),
                                         QStringLiteral("2026-01-01 00:00:00"),
                                         QStringLiteral("2026-01-01 01:00:00"), 0, 1, 1, 0),
             -1);
    QCOMPARE(t.fake->requestCount(), 0);
    // The sound channel the back end reports is counted from 1: INT_MAX has none.
    t.fake->setSoundState(0, 0, 1, "7", INT_MAX, 0, 0);
    int device = 0, channel = 0;
    t.bridge->GetSoundState(nullptr, nullptr, nullptr, &device, &channel, nullptr, nullptr);
    QCOMPARE(device, 7);
    QCOMPARE(channel, 0);
    // A channel key that does not fit an int.
    QCOMPARE(ChannelKey::MakeChannelKey(300000, 1, 1), -1);
    QCOMPARE(ChannelKey::MakeChannelKey(12, 3, 1), 120031);
}

void TestCCommonHostileAnswers::spaceLimitThatDoesNotFitIsRefused()
{
    {
        BridgeUnderTest t("[system]\nkeepsize=9223372036854775807\n");
        QCOMPARE(t.fake->spaceLimit(), int64_t(0));
    }
    {
        BridgeUnderTest t("[system]\nkeepsize=3\n");
        QCOMPARE(t.fake->spaceLimit(), int64_t(3) << 30);
    }
}

QTEST_GUILESS_MAIN(TestCCommonHostileAnswers)
#include "tst_CCommonHostileAnswers.moc"
