// What each answer code puts into its notice, and which blocks the answer
// path releases. Expected positions come from the answer table: i1..i4 are the
// record's ints at bytes 8, 12, 28, 32; w1, w2 the 64-bit ints; t1..t3 the texts.
#include "BridgeTestSupport.h"

#include <cstring>

// Feeds hand-made answers to the bridge through a fake back end and compares the notices its
// listeners receive. A test builds a LogicMessage with makeAnswer, hands it over with answer or
// answerFromThread, and calls drain before it looks at what NoticeRecorder collected. The block
// tests turn on who frees a buffer: a block that the answer path releases must not be freed here
// too, while one that stays with its caller is freed by the test. AddressSanitizer turns a slip on
// either side into a failure, so the pairing matters even where nothing is compared.
class TestCCommonNotices : public QObject
{
    Q_OBJECT
private slots:
    void fieldsPerCode_data();
    void fieldsPerCode();
    void searchBlockLivesOnlyDuringTheBroadcast();
    void failedSearchStillReleasesItsBlock();
    void recordCopiesBelongToTheNotice();
    void searchSegmentsOutliveTheBackEndsBlock();
    void decoderWindowRecordAndSplitCount_data();
    void decoderWindowRecordAndSplitCount();
    void requestBlocksAreReleasedByTheAnswer_data();
    void requestBlocksAreReleasedByTheAnswer();
    void faceServerChannelsCountedFromOneAgain();
    void faceServerEntriesBoundedByTheBuffer();
    void virtualMatrixSendsOneSceneRequestPerEntry();
    void aLostSceneAnswerHoldsTheNextScreenForAMinute();
    void sceneAnswersKeepOrReleaseTheirBlock();
};

// Turns a text such as "sub=201 res=2" into a map from key to value. Spaces separate the pairs, so
// an expected value cannot contain one. An empty text gives an empty map, and keys that a row
// leaves out get their default where the map is read.
static QMap<QString, QString> parseExpect(const QString &expect)
{
    QMap<QString, QString> m;
    for (const QString &part : expect.split(' ', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        m.insert(part.left(eq), part.mid(eq + 1));
    }
    return m;
}

// Rows list the fields a code fills; fieldsPerCode reads a missing key as zero or empty, so a row
// also states what must stay unset. The inputs differ from one another so that a number shows its
// source: 20 is i2, 300 is i3, 4000 is i4, and 21 is i2 plus one.
void TestCCommonNotices::fieldsPerCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("i1");
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<QString>("expect");
    // Record used for every row unless i1 differs: i2 20, i3 300, i4 4000,
    // w1 0x500000007, w2 0x600000008, texts "T1", "T2", "T3".
    auto row = [](int code, bool b, const char *expect, int i1 = 1) {
        // The row name joins the code and i1 because LoginDevice appears three times with
        // different i1 values; the code alone would give the same name to all three.
        QTest::addRow("%d/%d", code, i1) << code << i1 << b << QString::fromLatin1(expect);
    };
    // The i1 of 1 comes out as res 2 and the i2 of 20 as channel 21, while i4 goes to p3
    // unchanged.
    row(LogicCode::StartRealPlay, true, "sub=201 res=2 dev=T1 ch=21 p3=4000");
    row(LogicCode::StopRealPlay, true, "sub=203 res=2 dev=T1 ch=21 p3=4000");
    row(LogicCode::StartLocalRecord, true, "sub=206 res=2 dev=T1 ch=21");
    row(LogicCode::StopLocalRecord, true, "sub=207 res=2 dev=T1 ch=21");
    // The channel is i2 as it came, 20 and not 21. Whether one is added differs from code to code,
    // also within the live view family, so these rows must not be evened out.
    row(LogicCode::CaptureRealPicture, true, "sub=208 res=2 dev=T1 ch=20");
    // With broadcast false the notice is built and held but reaches no listener. The expect text
    // stays empty because fieldsPerCode returns before it would read it.
    row(LogicCode::LiveBlockReturned, false, "");
    row(LogicCode::SetLiveWindowRect, false, "");
    // Login results do not gain one: i1 values of 1 and 0 both give res 1, and -9998 passes
    // through as it is. The device id comes from t3 here, t2 goes to aux, and p1=7 is the low half
    // of w1, 0x500000007.
    row(LogicCode::LoginDevice, true, "sub=401 res=1 dev=T3 aux=T2 ch=300 p4=4000 p1=7");
    row(LogicCode::LoginDevice, true, "sub=401 res=1 dev=T3 aux=T2 ch=300 p4=4000 p1=7", 0);
    row(LogicCode::LoginDevice, true, "sub=401 res=-9998 dev=T3 aux=T2 ch=300 p4=4000 p1=7", -9998);
    row(LogicCode::ReloginDevice, true, "sub=402 res=1 dev=T3 aux=T2 ch=300 p4=4000 p1=7", 0);
    row(LogicCode::ReleaseDevice, true, "sub=403 res=2 dev=T2");
    row(LogicCode::DeviceReport, true, "res=2 p3=20 p4=300");
    row(LogicCode::SearchOnlineDevices, true, "sub=414 res=2 count=300");
    row(LogicCode::DeviceMessage, true, "sub=415 res=2 dev=T1 text=T2");
    row(LogicCode::DeviceStateChanged, true, "sub=416 res=2 dev=T1");
    // The count is the low 32 bits of w2: 0x600000008 gives 8, and the 6 in the high half is
    // dropped.
    row(LogicCode::SearchRecordFiles, true, "sub=1010 res=2 dev=T1 ch=20 count=8");
    row(LogicCode::StartPlayback, true, "sub=503 res=2 dev=T1 ch=20 p3=300");
    row(LogicCode::PausePlayback, true, "sub=504 res=2 dev=T1 ch=20");
    row(LogicCode::StopPlayback, true, "sub=505 res=2 dev=T1 ch=20 p3=300");
    row(LogicCode::StartDownload, true, "sub=510 res=2 dev=T1 ch=20 text=T2");
    row(LogicCode::StopDownload, true, "sub=511 res=2 dev=T1 ch=20");
    row(LogicCode::DownloadProgress, true, "sub=512 res=2 dev=T1 ch=20 p4=1 text=T2");
    row(LogicCode::SetPlaybackWindowRect, true, "sub=20 res=2 dev=T1 p3=300 p4=4000");
    row(LogicCode::PlaybackEnded, true, "sub=516 res=2 p3=300 text=T3");
    row(LogicCode::CapturePlaybackPicture, true, "sub=517 res=2 dev=T1 ch=20 p3=300 text=T2");
    row(LogicCode::LocalPlayEnded, true, "sub=518 res=2 p3=300 text=T3");
    row(LogicCode::PtzDirection, true, "sub=601 res=2 dev=T1 ch=20 p3=300 p4=4000");
    row(LogicCode::PtzLens, true, "sub=602 res=2 dev=T1 ch=20 p3=300 p4=4000");
    row(LogicCode::PtzReport, false, "");
    row(LogicCode::StartTalk, true, "sub=701 res=2 dev=T1 ch=21");
    row(LogicCode::StopTalk, true, "sub=702 res=2 dev=T1 ch=21");
    row(LogicCode::TalkReport, true, "sub=703 res=2 dev=T1 ch=20 text=T2");
    row(LogicCode::TalkEnded, true, "sub=704 res=2 dev=T1 ch=20 text=T2");
    // An alarm breaks the usual pattern: sub is i1, the result is i2 with nothing added, the
    // channel is i3, and t2 travels as the time text.
    row(LogicCode::DeviceAlarm, true, "sub=1 res=20 dev=T1 ch=300 time=T2");
    // The device id is the whole of w1 in decimal, 5 * 4294967296 + 7 = 21474836487, so a cut to
    // 32 bits would show up as 7. There is no res key, which means the result has to stay 0.
    row(LogicCode::QueryIntelCompare, true, "sub=806 p3=1 dev=21474836487 count=8");
    row(LogicCode::StartAlarmRecord, false, "");
    row(LogicCode::StopAlarmRecord, false, "");
    row(LogicCode::FaceServerReport, true, "sub=901 res=2 p3=1");
    row(LogicCode::AddPersonToLibrary, true, "sub=903 res=2");
    row(LogicCode::FaceCompareRecords, true, "sub=904 res=2 p3=300 p4=4000 count=20");
    row(LogicCode::AddVisitorPerson, true, "sub=905 res=2 p3=300 p4=20");
    row(LogicCode::ManuIntelCompare, true, "sub=906 p3=2 p4=300 count=20 items=20");
    row(LogicCode::ManuIntelCompareText, true, "p3=1 p4=300 text=T1 count=20 items=20");
    // The echoed password (t3) never reaches the notice.
    row(LogicCode::LoginFaceServer, true, "sub=908 res=2 text=300 dev=T1 ch=20 time=T2");
    // Here text=300 is i3 written out as digits, not one of the record's texts. The other face
    // server rows with text=300 work the same way.
    row(LogicCode::LogoutFaceServer, true, "sub=909 res=2 text=300");
    row(LogicCode::FaceServerList, true, "sub=910 res=2 text=300 count=20");
    row(LogicCode::SearchFaceServerGroups, true, "sub=911 res=2 text=300 count=20 p3=4000 aux=T1");
    row(LogicCode::SearchFaceServerPersons, true, "sub=912 res=2 text=300 count=20 p3=4000 aux=T1");
    row(LogicCode::SearchFaceServerFaces, true, "sub=913 res=2 text=300 count=20 p3=4000 aux=T1");
    row(LogicCode::AddDevToFaceServer, true, "sub=914 res=2 text=300 aux=T1 dev=T2");
    row(LogicCode::ModifyDevOnFaceServer, true, "sub=915 res=2 text=300");
    // The two texts land the other way round than for AddDevToFaceServer: t1 is the device and t2
    // the aux text. This is also the one row that fills p2, with i2, and its p4=7 is the low half
    // of w1.
    row(LogicCode::DelDevFromFaceServer, true, "sub=916 res=2 p2=20 p3=4000 p4=7 text=300 aux=T2 dev=T1");
    row(LogicCode::GetDevsFromFaceServer, true, "sub=917 res=2 text=300 count=20");
    row(LogicCode::StartFaceServerAnalyze, true, "sub=918 res=2 text=300 dev=T1");
    row(LogicCode::StopFaceServerAnalyze, true, "sub=919 res=2 text=300 dev=T1");
    row(LogicCode::GetFaceServerAnalyzeInfo, true, "sub=920 res=2 dev=21474836487 count=20 p3=300 p4=4000");
    row(LogicCode::DecodeScene, true, "res=2 dev=T1 p3=20");
    row(LogicCode::DecoderWindows, true, "res=2 dev=T1 p3=300");
    row(LogicCode::DecodePolling, true, "res=2 dev=T1");
    row(LogicCode::RefreshDecoderOnline, true, "sub=1004 res=2 dev=T1 count=20");
    // The sub code is i2 here, as it is for the wall codes further down, and PositionDecoderNode
    // takes it from i3. A listener therefore cannot tell answers apart by sub alone and has to
    // look at the notice's code as well.
    row(LogicCode::ModifyNVDecoder, true, "sub=20 res=2 dev=T1 text=T2");
    row(LogicCode::GetDecoderNodes, true, "sub=1006 res=2 dev=T1");
    row(LogicCode::PositionDecoderNode, true, "sub=300 res=2 dev=T1 text=T2");
    row(LogicCode::GetDecoderMonitors, true, "sub=1008 res=2 dev=T1");
    row(LogicCode::DecoderReport, true, "sub=1009 res=2 dev=T1");
    row(LogicCode::SetVirtualMatrix, true, "sub=1010 res=2 dev=T1");
    row(LogicCode::GetDecoderVirtualScreens, true, "sub=1011 res=2 dev=T1");
    row(LogicCode::OperateWallWindow, true, "sub=20 res=2 dev=T1 text=T2 p3=4000 p4=300");
    row(LogicCode::PlayOnWallWindow, true, "sub=20 res=2 dev=T1 text=T2 p3=300");
    row(LogicCode::GetWallScene, true, "sub=20 res=2 dev=T1 text=T2");
    row(LogicCode::SetWallScene, true, "sub=20 res=2 dev=T1 text=T2 p3=300 p4=4000");
    row(LogicCode::SyncDeviceTime, false, "");
    // A code that the answer table does not know must still be taken in and held like the others,
    // without a broadcast.
    row(12345, false, "");
}

void TestCCommonNotices::fieldsPerCode()
{
    QFETCH(int, code);
    QFETCH(int, i1);
    QFETCH(bool, broadcast);
    QFETCH(QString, expect);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    LogicMessage m = FakeLogicMdl::makeAnswer(code, i1, 20, 300, 4000, "T1", "T2", "T3");
    // The requester is not part of the expect text because it is the same for all rows: it has to
    // come through unchanged whatever the code.
    m.requester = intptr_t(0x5A5A);
    m.wide1 = 0x500000007LL;
    m.wide2 = 0x600000008LL;
    t.fake->answerFromThread(m);
    t.drain();
    QCOMPARE(t.bridge->heldNoticeCount(), 1);  // kept 10 s, broadcast or not
    if (!broadcast) {
        QVERIFY(rec.notices.isEmpty());
        return;
    }
    QCOMPARE(rec.notices.size(), 1);
    const NoticeSnapshot &n = rec.notices.first();
    // From here on a missing key stands for 0 or an empty text, so a value that strays into a
    // field the row does not name fails the comparison. QCOMPARE treats a null and an empty
    // QString as equal, which is why value() needs no default for texts.
    const QMap<QString, QString> e = parseExpect(expect);
    QCOMPARE(n.code, code);
    QCOMPARE(n.requester, intptr_t(0x5A5A));
    QCOMPARE(n.subCode, e.value("sub", "0").toInt());
    QCOMPARE(n.result, e.value("res", "0").toInt());
    QCOMPARE(n.deviceId, e.value("dev"));
    QCOMPARE(n.channel, e.value("ch", "0").toInt());
    QCOMPARE(n.param1, e.value("p1", "0").toInt());
    QCOMPARE(n.param2, e.value("p2", "0").toInt());
    QCOMPARE(n.param3, e.value("p3", "0").toInt());
    QCOMPARE(n.param4, e.value("p4", "0").toInt());
    QCOMPARE(n.text, e.value("text"));
    QCOMPARE(n.auxText, e.value("aux"));
    QCOMPARE(n.timeText, e.value("time"));
    QCOMPARE(n.extraText, QString());
    QCOMPARE(n.count, e.value("count", "0").toInt());
    QCOMPARE(n.itemCount, e.value("items", "0").toInt());
}

// The block reaches listeners as the very pointer the back end delivered, with no copy, and is
// gone once they have run. A listener that needs the devices later has to copy them during the
// signal. The recorder does so with the first 8 bytes, and keeps a reference to the notice so that
// its data pointer can be looked at afterwards.
void TestCCommonNotices::searchBlockLivesOnlyDuringTheBroadcast()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge, 8);
    rec.keepReference = true;
    auto *block = static_cast<unsigned char *>(LogicBlock::AllocBlock(5 * 400));
    std::memcpy(block, "DEVICES!", 8);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SearchOnlineDevices, 0, 0, 5);
    m.data = block;
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices[0].result, 1);
    QCOMPARE(rec.notices[0].count, 5);
    QCOMPARE(rec.notices[0].data, static_cast<void *>(block));
    QCOMPARE(rec.notices[0].dataBytes, QByteArray("DEVICES!"));
    QVERIFY(rec.notices[0].notice);
    QVERIFY(!rec.notices[0].notice->data);  // released after the broadcast
    rec.releaseKept();
}

// An i1 of 1 gives result 2, and then listeners must not see the block at all. Nothing in this
// test frees it, so it leaks unless the answer path releases it on failure too.
void TestCCommonNotices::failedSearchStillReleasesItsBlock()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SearchOnlineDevices, 1, 0, 5);
    m.data = LogicBlock::AllocBlock(5 * 400);
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices[0].result, 2);
    QVERIFY(!rec.notices[0].data);
}

// Covers the answers whose data is a copy owned by the notice: it lasts as long as the notice does
// and is freed with it. The sources are a local byte array and the message's own text, so the
// bridge must neither free nor keep a pointer to them.
void TestCCommonNotices::recordCopiesBelongToTheNotice()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge, LogicBlock::RecordAttributeSize);
    rec.keepReference = true;

    // 501: a copy of count records; the back end's block stays the back end's.
    QByteArray records(2 * LogicBlock::RecordAttributeSize, 0);
    // The pattern repeats after 251 bytes, which does not divide the record size. With 616 bytes
    // to a record, the second one starts at 616 % 251 = 114 instead of 0, so a copy of the wrong
    // record would show.
    for (int i = 0; i < records.size(); ++i)
        records[i] = char(i % 251);
    LogicMessage search = FakeLogicMdl::makeAnswer(LogicCode::SearchRecordFiles, 0, 3, 0, 0, "4");
    // The number of records to copy is read from w2; with 2 the copy has to span 1232 bytes.
    search.wide2 = 2;
    search.data = records.data();
    t.fake->answer(search);

    // 510 and 511: a copy of the first 616 bytes of t3.
    LogicMessage info = FakeLogicMdl::makeAnswer(LogicCode::StartDownload, 0, 1, 0, 0, "4", "name");
    for (int i = 0; i < LogicBlock::RecordAttributeSize; ++i)
        info.text3[i] = char(i % 13 + 1);
    t.fake->answer(info);
    info.code = LogicCode::StopDownload;
    t.fake->answer(info);

    // 512: two 64-bit ints at 16 and 24, signs kept.
    t.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::DownloadProgress, 40, 1, -7, 123456, "4"));
    t.drain();
    QCOMPARE(rec.notices.size(), 4);

    QVERIFY(rec.notices[0].data != static_cast<void *>(records.data()));
    QCOMPARE(rec.notices[0].dataBytes, records.left(LogicBlock::RecordAttributeSize));
    // The recorder's snapshot stops after one record, so the second is read through the notice
    // itself. That works because keepReference holds the notice past the broadcast.
    QCOMPARE(QByteArray(static_cast<char *>(rec.notices[0].notice->data), records.size()), records);
    const QByteArray t3(info.text3, LogicBlock::RecordAttributeSize);
    QCOMPARE(rec.notices[1].dataBytes, t3);
    QCOMPARE(rec.notices[2].dataBytes, t3);
    // The progress values are widened from int to 64 bits in the notice's block. A lost sign would
    // turn -7 into 4294967295 - 6 = 4294967289.
    qint64 a = 0, b = 0;
    std::memcpy(&a, rec.notices[3].dataBytes.constData() + 16, 8);
    std::memcpy(&b, rec.notices[3].dataBytes.constData() + 24, 8);
    QCOMPARE(a, qint64(-7));
    QCOMPARE(b, qint64(123456));
    QCOMPARE(rec.notices[3].param4, 40);

    // The copies go with the notices (AddressSanitizer watches the frees).
    for (const NoticeSnapshot &s : rec.notices)
        QCOMPARE(s.notice->data, s.notice->ownedBlock);
    // The references have to go first, since the tick is expected to delete notices that nobody
    // holds. Moving the clock 60 seconds on puts them well past their 10 seconds, and the
    // snapshots' notice pointers then read null.
    rec.releaseKept();
    t.bridge->SetNoticeClock([] { return QDateTime::currentSecsSinceEpoch() + 60; });
    t.tick();
    for (const NoticeSnapshot &s : rec.notices)
        QVERIFY(!s.notice);
}

// The back end keeps only its most recent search blocks: one it overwrites
// and frees as soon as the callback returned still reaches the listeners whole.
void TestCCommonNotices::searchSegmentsOutliveTheBackEndsBlock()
{
    BridgeUnderTest t;
    const int bytes = 3 * LogicBlock::RecordAttributeSize;
    NoticeRecorder rec(t.bridge, bytes);
    QByteArray sent(bytes, 0);
    // No byte of the pattern is zero, its values run from 1 to 253, so anything read after the
    // block is wiped differs from what was sent.
    for (int i = 0; i < bytes; ++i)
        sent[i] = char(i % 253 + 1);
    auto *block = new unsigned char[size_t(bytes)];
    std::memcpy(block, sent.constData(), size_t(bytes));
    LogicMessage search = FakeLogicMdl::makeAnswer(LogicCode::SearchRecordFiles, 0, 3, 0, 0, "4");
    search.wide2 = 3;
    search.data = block;
    t.fake->answer(search);
    // Wiping and freeing happen before drain, that is, before listeners run. The test passes only
    // if the records were copied inside the callback itself; a copy made at delivery would read
    // freed memory.
    std::memset(block, 0, size_t(bytes));
    delete[] block;
    t.drain();
    QCOMPARE(rec.notices.size(), 1);
    QCOMPARE(rec.notices[0].count, 3);
    QCOMPARE(rec.notices[0].dataBytes, sent);
}

// Several codes share a window count: 4 and 5 both give 8, 7 and 10 give 16, 11 and 12 give 25. In
// the other direction DecoderSplitCode picks 5, 10 and 12 for these counts. Codes 14, 0 and -1
// stand for no known layout and give 0.
void TestCCommonNotices::decoderWindowRecordAndSplitCount_data()
{
    QTest::addColumn<int>("splitCode");
    QTest::addColumn<int>("windows");
    const int table[][2] = {{1, 1}, {2, 4}, {3, 6}, {4, 8}, {5, 8}, {6, 9}, {7, 16}, {10, 16},
                            {11, 25}, {12, 25}, {13, 36}, {14, 0}, {0, 0}, {-1, 0}};
    for (const auto &r : table)
        QTest::addRow("code %d", r[0]) << r[0] << r[1];
}

// The same block is answered twice and i2 decides what becomes of it. With 3 the first int is
// translated into a window count in param4 and no data is passed on; with 4 listeners get a copy
// of the record. The block is a local byte array, so neither answer may free it.
void TestCCommonNotices::decoderWindowRecordAndSplitCount()
{
    QFETCH(int, splitCode);
    QFETCH(int, windows);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge, 64);
    QByteArray split(LogicBlock::DecoderWindowRecordSize, 0);
    std::memcpy(split.data(), &splitCode, 4);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::DecodeScene, 0, 3, 0, 0, "9");
    m.data = split.data();
    t.fake->answer(m);
    m.value2 = 4;
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices.size(), 2);
    QCOMPARE(rec.notices[0].param3, 3);
    QCOMPARE(rec.notices[0].param4, windows);
    QVERIFY(!rec.notices[0].data);
    QCOMPARE(rec.notices[1].param3, 4);
    QVERIFY(rec.notices[1].data && rec.notices[1].data != static_cast<void *>(split.data()));
    QCOMPARE(rec.notices[1].dataBytes, split.left(64));
}

// The released column says whether the answer path frees the block. For 1003 this depends on i2: 5
// and 6 carry a block that was handed over with the request, while 7 stops polling and leaves the
// block alone. The buffers of 1004 and 1012 belong to the caller.
void TestCCommonNotices::requestBlocksAreReleasedByTheAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("i2");
    QTest::addColumn<bool>("released");
    QTest::newRow("218") << 218 << 0 << true;
    QTest::newRow("219 rectangle") << 219 << 1 << true;
    QTest::newRow("515 rectangle") << 515 << 1 << true;
    QTest::newRow("1002 split block") << 1002 << 0 << true;
    QTest::newRow("1003 polling record") << 1003 << 5 << true;
    QTest::newRow("1003 polling block") << 1003 << 6 << true;
    QTest::newRow("1003 stop keeps") << 1003 << 7 << false;
    QTest::newRow("1004 reply buffer") << 1004 << 3 << false;
    QTest::newRow("1012 rectangle") << 1012 << 1 << false;
}

void TestCCommonNotices::requestBlocksAreReleasedByTheAnswer()
{
    QFETCH(int, code);
    QFETCH(int, i2);
    QFETCH(bool, released);
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    void *block = LogicBlock::AllocBlock(LogicBlock::DecoderWindowRecordSize);
    LogicMessage m = FakeLogicMdl::makeAnswer(code, 0, i2, 0, 0, "2");
    m.data = block;
    t.fake->answer(m);
    t.drain();
    // Some of these codes broadcast nothing. For them the proof is the free itself: a block left
    // behind is a leak and one freed twice an error under AddressSanitizer.
    if (!rec.notices.isEmpty()) {
        if (released)
            QVERIFY(!rec.notices[0].data);
        else if (code != LogicCode::DecodePolling)
            QCOMPARE(rec.notices[0].data, block);
        // The operation is passed on in param2 for the two polling answers that release their
        // block, so 5 and 6 come out as they went in. The other rows, 1003 with 7 included, expect
        // 0.
        QCOMPARE(rec.notices[0].param2, (code == LogicCode::DecodePolling && released) ? i2 : 0);
    }
    // A released block freed again here would be a double free under ASan.
    if (!released)
        LogicBlock::FreeBlock(block);
}

// The channel at byte 388 is raised from 2 to 3 inside the caller's own buffer, and the same
// pointer goes on to listeners. It undoes the step down that AddDevToFaceServer makes when it
// sends the entry.
void TestCCommonNotices::faceServerChannelsCountedFromOneAgain()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    QByteArray entry(LogicBlock::FaceServerChannelSize, 0);
    const int two = 2;
    std::memcpy(entry.data() + 388, &two, 4);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::AddDevToFaceServer, 0, 0, 6, 0, "lib", "dev");
    m.data = entry.data();
    t.fake->answer(m);
    t.drain();
    int v = 0;
    std::memcpy(&v, entry.constData() + 388, 4);
    QCOMPARE(v, 3);
    QCOMPARE(rec.notices[0].data, static_cast<void *>(entry.data()));
}

// Entries are 720 bytes long with the channel at byte 388 of each, so the second sits at 720 + 388
// = 1108. The count comes from the back end and is capped before the loop writes through the
// buffer: by the registered entry number if there is one, else by 64. A write past the cap would
// run off the allocated block.
void TestCCommonNotices::faceServerEntriesBoundedByTheBuffer()
{
    BridgeUnderTest t;
    // Two entries, both adjusted.
    QByteArray two(2 * 720, 0);
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::GetDevsFromFaceServer, 0, 2, 1);
    m.data = two.data();
    t.fake->answer(m);
    // A registered buffer of 3 entries and a count of 100: only 3 touched.
    auto *three = static_cast<char *>(LogicBlock::AllocBlock(3 * 720));
    t.bridge->RegisterReplyBuffer(three, 3);
    LogicMessage big = FakeLogicMdl::makeAnswer(LogicCode::GetDevsFromFaceServer, 0, 100, 1);
    big.data = three;
    t.fake->answer(big);
    // An unknown buffer: bounded by the default 64 entries.
    auto *dflt = static_cast<char *>(LogicBlock::AllocBlock(64 * 720));
    LogicMessage huge = FakeLogicMdl::makeAnswer(LogicCode::GetDevsFromFaceServer, 0, 100000, 1);
    huge.data = dflt;
    t.fake->answer(huge);
    t.drain();
    auto at = [](const char *b, int off) { int v; std::memcpy(&v, b + off, 4); return v; };
    QCOMPARE(at(two.constData(), 388), 1);
    QCOMPARE(at(two.constData(), 1108), 1);
    QCOMPARE(at(three, 388 + 2 * 720), 1);
    QCOMPARE(at(dflt, 388 + 63 * 720), 1);
    LogicBlock::FreeBlock(three);
    LogicBlock::FreeBlock(dflt);
}

void TestCCommonNotices::virtualMatrixSendsOneSceneRequestPerEntry()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    // Each scene buffer is many megabytes: one request is out at a time, and
    // the next goes out only after the previous answer came back (and its
    // buffer was freed), in a later turn of the event loop.
    const auto answerScene = [&](const LogicMessage &r, bool filled) {
        // Builds the answer the back end would give: requester, both texts and the buffer go back
        // as they came. The bridge matches on requester and screen name, so a changed value here
        // would leave the next screen waiting.
        LogicMessage back = FakeLogicMdl::makeAnswer(LogicCode::SetWallScene, 0, 1, 0, 0, r.text1, r.text2);
        back.requester = r.requester;
        back.data = r.data;
        const int windows = 4;
        if (filled)
            std::memcpy(static_cast<char *>(r.data) + 20, &windows, sizeof windows);
        t.fake->answer(back);
        t.drain();
        // The next request is sent in a later turn of the event loop, not while the answer is
        // handled, so drain alone may not bring it out.
        QCoreApplication::processEvents();
    };
    auto *matrix = static_cast<char *>(LogicBlock::AllocBlock(LogicBlock::VirtualMatrixSize));
    const int entries = 3;
    // The matrix holds its entry count at byte 256 and the entries from byte 260 on, 17016 bytes
    // apart, with the screen name first. The third name is therefore written at 260 + 2 * 17016 =
    // 34292.
    std::memcpy(matrix + 256, &entries, 4);
    for (int e = 0; e < entries; ++e)
        qstrcpy(matrix + 260 + e * 17016, QByteArray("screen-" + QByteArray::number(e)).constData());
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SetVirtualMatrix, 0, 0, 0, 0, "77");
    m.data = matrix;
    t.fake->answer(m);
    t.drain();
    QCOMPARE(rec.notices.size(), 1);
    QVERIFY(!rec.notices[0].data);
    for (int e = 0; e < entries; ++e) {
        const QList<FakeLogicMdl::Request> sent = t.fake->requestsWithCode(LogicCode::SetWallScene);
        QCOMPARE(sent.size(), e + 1);
        const LogicMessage &r = sent[e].msg;
        QCOMPARE(sent[e].flag, 0);
        QCOMPARE(r.requester, intptr_t(t.bridge));
        QCOMPARE(r.value1, 1);
        QCOMPARE(r.value3, 0);
        QCOMPARE(r.value4, 1);
        QVERIFY(r.data);
        QCOMPARE(QByteArray(r.text1), QByteArray("77"));
        QCOMPARE(QByteArray(r.text2), "screen-" + QByteArray::number(e));
        // Another requester's scene answer, or one for another screen, does
        // not let the next one go.
        LogicMessage other = FakeLogicMdl::makeAnswer(LogicCode::SetWallScene, 0, 1, 0, 0, "77", r.text2);
        other.requester = 42;
        t.fake->answer(other);
        other = FakeLogicMdl::makeAnswer(LogicCode::SetWallScene, 0, 1, 0, 0, "77", "elsewhere");
        other.requester = r.requester;
        t.fake->answer(other);
        t.drain();
        QCoreApplication::processEvents();
        QCOMPARE(t.fake->requestsWithCode(LogicCode::SetWallScene).size(), e + 1);
        // The answers come back with the buffers, which go no further.
        answerScene(r, e == 1);
    }
    QCOMPARE(t.fake->requestsWithCode(LogicCode::SetWallScene).size(), entries);

    // An entry count beyond the matrix is bounded by its 32 entries; only
    // entries naming a virtual screen get a scene buffer, once per screen.
    const auto sceneRequestsFor = [&](const QList<QByteArray> &screens, int count) {
        t.fake->clearRequests();
        auto *block = static_cast<char *>(LogicBlock::AllocBlock(LogicBlock::VirtualMatrixSize));
        std::memcpy(block + 256, &count, 4);
        for (int e = 0; e < screens.size(); ++e)
            qstrcpy(block + 260 + e * 17016, screens[e].constData());
        m.data = block;
        t.fake->answer(m);
        t.drain();
        QList<QByteArray> named;
        // The loop runs one turn more than the matrix has entries. A surplus request would end up
        // in the list and fail the comparison, and a bridge that kept sending could not hang the
        // test.
        for (int e = 0; e < int(LogicBlock::VirtualMatrixEntryMax) + 1; ++e) {
            const QList<FakeLogicMdl::Request> sent = t.fake->requestsWithCode(LogicCode::SetWallScene);
            if (sent.size() == named.size())
                break;
            named.append(QByteArray(sent.last().msg.text2));
            answerScene(sent.last().msg, false);
        }
        return named;
    };
    QList<QByteArray> full;
    for (int e = 0; e < int(LogicBlock::VirtualMatrixEntryMax); ++e)
        full.append("s" + QByteArray::number(e));
    QCOMPARE(sceneRequestsFor(full, 1000), full);
    // The names are empty because the block starts out zeroed, so a count of 1000 without a single
    // name must lead to no request.
    QCOMPARE(sceneRequestsFor({}, 1000), QList<QByteArray>());
    QCOMPARE(sceneRequestsFor({"a", "", "b", "a"}, 4), QList<QByteArray>({"a", "b"}));
}

// The first request goes out at second 1000 and counts as lost at 1060. At 1059 the second screen
// still waits, with 1000 ms left on the tick; at 1061 it is sent. Without this limit one missing
// answer would block the remaining screens for good.
void TestCCommonNotices::aLostSceneAnswerHoldsTheNextScreenForAMinute()
{
    BridgeUnderTest t;
    qint64 now = 1000;
    t.bridge->SetNoticeClock([&] { return now; });
    t.bridge->StartNoticeTimer();
    auto *matrix = static_cast<char *>(LogicBlock::AllocBlock(LogicBlock::VirtualMatrixSize));
    const int entries = 2;
    std::memcpy(matrix + 256, &entries, 4);
    qstrcpy(matrix + 260, "first");
    qstrcpy(matrix + 260 + 17016, "second");
    LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SetVirtualMatrix, 0, 0, 0, 0, "77");
    m.data = matrix;
    t.fake->answer(m);
    t.drain();
    QCOMPARE(t.fake->requestsWithCode(LogicCode::SetWallScene).size(), 1);
    now += 59;
    t.tick();
    QCOMPARE(t.fake->requestsWithCode(LogicCode::SetWallScene).size(), 1);
    // The matrix notice is let go: the waiting screen alone keeps the tick,
    // set for the moment the first answer counts as lost.
    QCOMPARE(t.bridge->heldNoticeCount(), 0);
    QCOMPARE(t.bridge->noticeTickDelayMs(), 1000);
    now += 2;
    t.tick();
    const QList<FakeLogicMdl::Request> sent = t.fake->requestsWithCode(LogicCode::SetWallScene);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(QByteArray(sent[1].msg.text2), QByteArray("second"));
    // Nothing waits behind the second: no tick.
    QCOMPARE(t.bridge->noticeTickDelayMs(), -1);
    // The back end keeps what it was given; here nobody answers.
    for (const FakeLogicMdl::Request &r : sent)
        LogicBlock::FreeBlock(r.msg.data);
}

// An answer with operation 1 keeps its block only if the scene has windows, and the two codes
// store that number in different places: 1015 in the second int, byte 4, and 1016 in the sixth,
// byte 20. The empty blocks rely on AllocBlock returning zeroed memory. The two that survive are
// freed at the end.
void TestCCommonNotices::sceneAnswersKeepOrReleaseTheirBlock()
{
    BridgeUnderTest t;
    NoticeRecorder rec(t.bridge);
    const int filled = 4;
    // 1015 operation 1 with no windows: released.
    void *empty = LogicBlock::AllocBlock(64);
    LogicMessage a = FakeLogicMdl::makeAnswer(LogicCode::GetWallScene, 0, 1);
    a.data = empty;
    t.fake->answer(a);
    // 1015 operation 1 with windows: the caller's.
    void *full = LogicBlock::AllocBlock(64);
    std::memcpy(static_cast<char *>(full) + 4, &filled, 4);
    a.data = full;
    t.fake->answer(a);
    // 1016 operation 1 with an empty sixth int: released; another requester's filled one kept.
    void *scene = LogicBlock::AllocBlock(64);
    LogicMessage b = FakeLogicMdl::makeAnswer(LogicCode::SetWallScene, 0, 1);
    b.data = scene;
    t.fake->answer(b);
    void *kept = LogicBlock::AllocBlock(64);
    std::memcpy(static_cast<char *>(kept) + 20, &filled, 4);
    b.data = kept;
    b.requester = 42;
    t.fake->answer(b);
    t.drain();
    QCOMPARE(rec.notices.size(), 4);
    QVERIFY(!rec.notices[0].data);
    QCOMPARE(rec.notices[1].data, full);
    QVERIFY(!rec.notices[2].data);
    QCOMPARE(rec.notices[3].data, kept);
    LogicBlock::FreeBlock(full);
    LogicBlock::FreeBlock(kept);
}

// A QCoreApplication is enough here: the tests need an event loop for queued notices but no
// windows.
QTEST_GUILESS_MAIN(TestCCommonNotices)
#include "LogicBlock.h"
#include "tst_CCommonNotices.moc"
