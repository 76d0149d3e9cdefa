// Every request sender against the recording back end. Expected positions
// follow the request tables: v1..v4 are the ints at bytes 8, 12, 28, 32; w1,
// w2 the 64-bit ints at 40, 48; t1..t3 the texts at 56, 312, 568.
#include "BridgeTestSupport.h"

#include "ILiveScreenRegistry.h"

#include <QDateTime>
#include <cstring>
#include <functional>

namespace {

const int Dev = 12;      // logged in
const int Offline = 13;  // not logged in
const int Hwnd = 77;
// A non-zero requester that differs from the other test values. A row with req=1 expects exactly
// this number in the message; the 1 itself is just a marker.
const intptr_t Req = 0x7070;

// Both records are filled in initTestCase. The senders read them when they are called and not when
// the rows are built.
QByteArray g_rect;       // 16 bytes
QByteArray g_recording;  // 616 bytes
char g_buffer[64];

// Reads the text as local time, so the result depends on the machine's time zone. That is why
// expected times are computed here and not written as numbers: the bridge has to convert the same
// texts in the same zone.
quint32 epoch(const char *text)
{
    return quint32(QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss").toSecsSinceEpoch());
}

// A complete device for the login rows. The port 37777 is expected in v2, the manufactory 2 in v3,
// the address in t1 and the device id 12 in t3. The user shares t2 with the password, behind a
// zero byte, which is why the rows show just "admin".
DeviceDBInfo device()
{
    DeviceDBInfo d;
    d.deviceId = Dev;
    d.ip = "10.1.2.3";
    d.port = 37777;
    d.user = "admin";
    d.passwd = "pw1";
    d.manufactory = 2;
    d.addingMode = 1;
    d.devclass = 1;
    return d;
}

// Stands in for the screen registry and writes down the calls in order, so that a test can compare
// them as plain texts such as "add 77 3 1 12 9".
struct Registry : ILiveScreenRegistry
{
    QStringList log;
    void addPlayingWindow(int hwnd, int channel, int stream, int device, int group) override
    {
        log << QStringLiteral("add %1 %2 %3 %4 %5").arg(hwnd).arg(channel).arg(stream).arg(device).arg(group);
    }
    void removePlayingWindow(int hwnd) override { log << QStringLiteral("remove %1").arg(hwnd); }
};

using Sender = std::function<int(CCommon *)>;

} // namespace

// QtTest stores column values in QVariants, which requires the function type to be registered. The
// macro specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Sender)

class TestCCommonRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sendersFillTheirFields_data();
    void sendersFillTheirFields();
    void refusedRequestsSendNothing_data();
    void refusedRequestsSendNothing();
    void liveWindowsAreRegistered();
    void windowRectangleIsACopy();
    void playbackRecordingIsACopyWithItsHeadForced();
    void loginRecordHoldsUserAndPassword();
    void textsAreCutOnCharacters();
    void recordSearchCarriesItsRequester();
    void faceChannelEntryGoesOutCountedFromZero();
    void searchFlagClearsOnAnswerOrAfterATimeout();
    void decoderSplitCodes_data();
    void decoderSplitCodes();
    void decoderBlocksTravelWithTheRequest();
    void refusedSceneRequestsGiveTheirBuffersBack();

private:
    // Made anew by init and destroyed by cleanup, which QtTest runs around each data row as well
    // as around each test function. No request or search flag carries over from one row to the
    // next.
    std::unique_ptr<BridgeUnderTest> m_t;
};

void TestCCommonRequests::initTestCase()
{
    // The length must be given: the four little-endian ints 1, 2, 3, 4 contain zero bytes, and
    // without it the array would end after the first byte.
    g_rect = QByteArray("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0", 16);
    g_recording.resize(616);
    for (int i = 0; i < 616; ++i)
        g_recording[i] = char(i % 200 + 1);
}

void TestCCommonRequests::init()
{
    m_t.reset(new BridgeUnderTest);
    m_t->fake->setLoggedIn(Dev, true);
    // Whatever the set-up may have sent is dropped, so the request counts in the tests start from
    // zero.
    m_t->fake->clearRequests();
}

void TestCCommonRequests::cleanup()
{
    m_t.reset();
}

// One row per sender, with arguments chosen so that they can be told apart in the message.
// Channels are passed counted from one and sent counted from zero, so a channel of 3 shows up as
// 2; which field takes it differs from code to code. Senders without a return value are wrapped in
// a lambda that returns 0.
void TestCCommonRequests::sendersFillTheirFields_data()
{
    QTest::addColumn<Sender>("call");
    QTest::addColumn<QString>("expect");
    QTest::addColumn<int>("sendResult");    // what the back end's send returns
    QTest::addColumn<int>("result");        // what the sender then returns
    auto row = [](const char *name, Sender s, const char *expect, int sendResult = 0, int result = 0) {
        // The expected text is copied into a QString here. The rows that pass constData() of a
        // joined byte array depend on it, as that temporary is gone when the statement ends.
        QTest::newRow(name) << s << QString::fromUtf8(expect) << sendResult << result;
    };
    // A path with characters outside ASCII checks that texts go out as UTF-8.
    const QByteArray path = QString::fromUtf8("/data/抓图/a.jpg").toUtf8();
    const quint32 b = epoch("2026-01-02 03:04:05"), e = epoch("2026-01-02 04:04:05");
    // The message fields are signed ints, hence the qint32: the expected digits have to read as
    // the same signed number.
    const QByteArray times = " v3=" + QByteArray::number(qint32(b)) + " v4=" + QByteArray::number(qint32(e));

    row("201 StartRealPlay", [](CCommon *c) { return c->StartRealPlay(Hwnd, 1, 3, Dev, 0, 9); },
        "code=201 flag=0 v1=1 v2=2 v3=77 t1=12");
    row("203 StopRealPlay", [](CCommon *c) { return c->StopRealPlay(Hwnd, 1, 3, Dev, 0); },
        "code=203 flag=1 v1=1 v2=2 v3=77 t1=12");
    // Compared with 201 the fields change places: the channel goes to v1 instead of v2 and the
    // stream to v3. The last argument, 5, becomes the send flag and is no part of the record.
    row("206 StartLocalRecord", [](CCommon *c) { return c->StartLocalRecord(3, 1, Dev, QString::fromUtf8("/data/抓图/a.jpg"), 6, 5); },
        ("code=206 flag=5 v1=2 v3=1 v4=6 t1=12 t2=" + path).constData());
    row("207 StopLocalRecord", [](CCommon *c) { return c->StopLocalRecord(3, 1, Dev, 5); },
        "code=207 flag=5 v1=2 v3=1 t1=12");
    row("208 CaptureRealPicture", [](CCommon *c) { return c->CaptureRealPicture(3, 1, Hwnd, Dev, QString::fromUtf8("/data/抓图/a.jpg")); },
        ("code=208 flag=0 v1=2 v2=1 v3=77 t1=12 t2=" + path).constData());
    row("219 SetWindowRect", [](CCommon *c) { return c->SetWindowRect(1, 1, Dev, Hwnd, 78, g_rect.constData(), 0); },
        "code=219 flag=1 v1=1 v2=1 v3=77 v4=78 t1=12 data=copy");
    // The last argument picks the code: 1 sends 515 for playback, while 0 and 2 both send 219. The
    // rectangle goes out as a copy in all three rows.
    row("219 SetWindowRect playback 2", [](CCommon *c) { return c->SetWindowRect(0, 0, Dev, Hwnd, 78, g_rect.constData(), 2); },
        "code=219 flag=1 v3=77 v4=78 t1=12 data=copy");
    row("515 SetWindowRect playback", [](CCommon *c) { return c->SetWindowRect(1, 0, Dev, Hwnd, 78, g_rect.constData(), 1); },
        "code=515 flag=1 v1=1 v3=77 v4=78 t1=12 data=copy");
    row("517 CapturePlaybackPicture", [](CCommon *c) { return c->CapturePlaybackPicture(Dev, 3, Hwnd, QString::fromUtf8("/data/抓图/a.jpg"), 6); },
        ("code=517 flag=0 v1=2 v3=77 v4=6 t1=12 t2=" + path).constData());
    row("701 StartTalk", [](CCommon *c) { return c->StartTalk(Dev, 1, 3); }, "code=701 flag=0 v1=1 v2=2 t1=12");
    row("702 StopTalk", [](CCommon *c) { return c->StopTalk(Dev, 3); }, "code=702 flag=0 v2=2 t1=12");
    row("401 LoginDevice", [](CCommon *c) { c->LoginDevice(device(), false); return 0; },
        "code=401 flag=0 v1=1 v2=37777 v3=2 v4=1 w1=1 t1=10.1.2.3 t2=admin t3=12");
    // A test login differs from a real one in w1 alone, 0 instead of 1.
    row("401 LoginDevice test", [](CCommon *c) { c->LoginDevice(device(), true); return 0; },
        "code=401 flag=0 v1=1 v2=37777 v3=2 v4=1 w1=0 t1=10.1.2.3 t2=admin t3=12");
    row("402 ReloginDevice", [](CCommon *c) { c->ReloginDevice(device()); return 0; },
        "code=402 flag=0 v1=1 v2=37777 v3=2 v4=1 t1=10.1.2.3 t2=admin t3=12");
    row("403 ReleaseDevice", [](CCommon *c) { c->ReleaseDevice(Dev, 2); return 0; }, "code=403 flag=0 v1=2 t2=12");
    row("414 SearchOnlineDevices", [](CCommon *c) { return c->SearchOnlineDevices(6) ? 0 : 1; }, "code=414 flag=0 v1=6");
    // The first two arguments share v1: 5 * 65536 + 1 = 327681. The last one turns into a switch
    // in w1, where 3 gives 1 while -2 and 0 give 0. The underscore in card_9 stands for a space,
    // because the expect text is split at spaces.
    row("501 SearchRecordFiles", [](CCommon *c) { return c->SearchRecordFiles(5, 1, 3, "2026-01-02 03:04:05", "2026-01-02 04:04:05", Dev, "card 9", 3); },
        ("code=501 flag=0 v1=327681 v2=2 w1=1 t1=12 t2=card_9" + times).constData());
    row("501 SearchRecordFiles no extra", [](CCommon *c) { return c->SearchRecordFiles(0, 1, 1, "2026-01-02 03:04:05", "2026-01-02 04:04:05", Dev, "", -2); },
        ("code=501 flag=0 v1=1 v2=0 w1=0 t1=12" + times).constData());
    // A search the back end refuses is never answered: the caller must know.
    row("501 SearchRecordFiles refused by the back end", [](CCommon *c) { return c->SearchRecordFiles(0, 1, 1, "2026-01-02 03:04:05", "2026-01-02 04:04:05", Dev, "", 0); },
        ("code=501 flag=0 v1=1 v2=0 w1=0 t1=12" + times).constData(), -1, -1);
    row("502 CloseRecordSearch", [](CCommon *c) { return c->CloseRecordSearch(Dev, 3, 55); }, "code=502 flag=1 v1=2 v3=55 t1=12");
    row("502 CloseRecordSearch refused by the back end", [](CCommon *c) { return c->CloseRecordSearch(Dev, 3, 55); },
        "code=502 flag=1 v1=2 v3=55 t1=12", -1, -1);
    // Nothing is said about t3 here, and sendersFillTheirFields skips it for this code: the
    // recording is sent with a changed head, which playbackRecordingIsACopyWithItsHeadForced looks
    // at.
    row("503 StartPlayback", [](CCommon *c) { return c->StartPlayback(Hwnd, 3, Dev, g_recording.constData(), 8); },
        "code=503 flag=0 v1=2 v3=77 v4=8 t1=12");
    row("504 PausePlayback", [](CCommon *c) { return c->PausePlayback(3, Hwnd, Dev, 1); }, "code=504 flag=1 v1=2 v3=77 v4=1 t1=12");
    row("505 StopPlayback", [](CCommon *c) { return c->StopPlayback(Dev, 3, Hwnd, 1, 8); }, "code=505 flag=1 v1=2 v3=77 v4=8 t1=12");
    row("506 SyncPlayback", [](CCommon *c) { return c->SyncPlayback(Dev, Hwnd, 3, 1000); }, "code=506 flag=0 v1=2 v3=77 v4=1000 t1=12");
    row("508 SaveAlarmVideo", [](CCommon *c) { c->SaveAlarmVideo(4, 5, "/v/a.dav"); return 0; }, "code=508 flag=0 v3=4 v4=5 t1=/v/a.dav");
    row("509 StopAlarmVideoSave", [](CCommon *c) { c->StopAlarmVideoSave(66); return 0; }, "code=509 flag=0 v3=66");
    row("510 StartDownload", [](CCommon *c) { c->StartDownload(Dev, 3, g_recording.constData(), "/d/x.dav", 9); return 0; },
        "code=510 flag=0 v2=2 v3=9 t1=12 t2=/d/x.dav t3=recording");
    row("511 StopDownload", [](CCommon *c) { c->StopDownload(Dev, 3, g_recording.constData()); return 0; },
        "code=511 flag=1 v2=2 t1=12 t3=recording");
    row("601 PtzControlDirection", [](CCommon *c) { return c->PtzControlDirection(Dev, 5, 3, 4, 1); }, "code=601 flag=0 v1=5 v2=2 v3=4 v4=1 t1=12");
    row("601 PtzControlDirection stop value", [](CCommon *c) { return c->PtzControlDirection(Dev, 1, 1, 4, 0); }, "code=601 flag=0 v1=1 v2=0 v3=4 v4=0 t1=12");
    row("602 PtzControlLens", [](CCommon *c) { c->PtzControlLens(Dev, 3, 2, 3, 5, 1); return 0; }, "code=602 flag=0 v1=2 v2=2 v3=3 v4=5 w1=1 t1=12");
    // The -1 has to arrive in the 64-bit field as -1, sign included, and channel 16 as 15.
    row("602 PtzControlLens negative", [](CCommon *c) { c->PtzControlLens(Dev, 16, 1, 1, 5, -1); return 0; }, "code=602 flag=0 v1=1 v2=15 v3=1 v4=5 w1=-1 t1=12");
    row("603 PtzControlPreset", [](CCommon *c) { c->PtzControlPreset(Dev, 3, 22, QString::fromUtf8("门口"), 7); return 0; },
        "code=603 flag=0 v1=22 v2=2 v3=7 t1=12 t2=门口");
    row("607 PtzPosition3D", [](CCommon *c) { c->PtzPosition3D(Dev, 3, 10, 20, 30); return 0; }, "code=607 flag=0 v1=10 v2=2 v3=20 v4=30 t1=12");
    // The switch is sent the other way round: true becomes 0 and false becomes 1 in v3.
    // PtzControlTrack below does the same.
    row("609 PtzControlLineScan", [](CCommon *c) { c->PtzControlLineScan(Dev, 3, 51, true); return 0; }, "code=609 flag=0 v1=51 v2=2 v3=0 t1=12");
    row("609 PtzControlLineScan false", [](CCommon *c) { c->PtzControlLineScan(Dev, 3, 53, false); return 0; }, "code=609 flag=0 v1=53 v2=2 v3=1 t1=12");
    row("610 PtzControlTrack", [](CCommon *c) { c->PtzControlTrack(Dev, 3, 61, "track", 4, false); return 0; },
        "code=610 flag=0 v1=61 v2=2 v3=1 v4=4 t1=12 t2=track");
    row("802 ControlAlarmOutput", [](CCommon *c) { return c->ControlAlarmOutput(1, 1, Dev); }, "code=802 flag=0 v1=0 v2=1 t1=12");
    // Two pairs of values are packed into one int each: 153 * 65536 + 1 = 10027009 in v1 and 10 *
    // 65536 + 2 = 655362 in v2. The last argument is the flag.
    row("806 QueryIntelCompare", [](CCommon *c) { return c->QueryIntelCompare(153, "x", "2026-01-02 03:04:05", "2026-01-02 04:04:05", 2, 10, 5, 3); },
        ("code=806 flag=3 v1=10027009 v2=655362 w1=1 w2=5 t2=x" + times).constData());
    row("808 QueryIntelCompareDetail", [](CCommon *c) { c->QueryIntelCompareDetail(4, g_buffer); return 0; }, "code=808 flag=0 v3=4 data=buffer");
    row("809 StartAlarmRecord", [](CCommon *c) { c->StartAlarmRecord("12", 3, 2, g_recording.constData(), Req); return 0; },
        "code=809 flag=0 req=1 v1=2 v3=2 t1=12 t3=recording");
    row("810 StopAlarmRecord", [](CCommon *c) { c->StopAlarmRecord("12", 3, 2, Req); return 0; }, "code=810 flag=0 req=1 v1=2 v3=2 t1=12");
    row("903 AddPersonToLibrary", [](CCommon *c) { c->AddPersonToLibrary(3, g_buffer); return 0; }, "code=903 flag=0 v1=3 v2=1 data=buffer");
    row("905 AddVisitorPerson", [](CCommon *c) { c->AddVisitorPerson(12, g_buffer, 1, 0); return 0; }, "code=905 flag=0 v1=12 v2=1 v4=1 data=buffer");
    // The mode, here 0, selects the code. Mode 0 sends 906 with a picture and turns the text "12"
    // into the number 12 in v4; mode 1, in the next row, sends 907 with the text itself in t1 and
    // needs no picture.
    row("906 ManuIntelCompare", [](CCommon *c) { return c->ManuIntelCompare(2, g_buffer, 10, "12", 0, 4); }, "code=906 flag=4 v1=2 v3=10 v4=12 data=buffer");
    row("907 ManuIntelCompare", [](CCommon *c) { return c->ManuIntelCompare(2, nullptr, 10, QString::fromUtf8("名单"), 1, 0); }, "code=907 flag=0 v1=2 v3=10 t1=名单");
    row("908 LoginFaceServer", [](CCommon *c) { c->LoginFaceServer("10.0.0.5", 3, "op", "secret", Req); return 0; },
        "code=908 flag=0 req=1 v1=3 t1=10.0.0.5 t2=op t3=secret");
    row("909 LogoutFaceServer", [](CCommon *c) { c->LogoutFaceServer(3, Req); return 0; }, "code=909 flag=0 req=1 v3=3");
    row("911 SearchFaceServerGroups", [](CCommon *c) { c->SearchFaceServerGroups(3, 64, g_buffer, "f", 5, Req); return 0; },
        "code=911 flag=0 req=1 v1=3 v2=64 v3=5 t1=f data=buffer");
    row("912 SearchFaceServerPersons", [](CCommon *c) { c->SearchFaceServerPersons(2, 64, g_buffer, "", 5, Req); return 0; },
        "code=912 flag=0 req=1 v1=2 v2=64 v3=5 data=buffer");
    row("913 SearchFaceServerFaces", [](CCommon *c) { c->SearchFaceServerFaces(1, 64, g_buffer, "", 5, Req); return 0; },
        "code=913 flag=0 req=1 v1=1 v2=64 v3=5 data=buffer");
    row("916 DelDevFromFaceServer", [](CCommon *c) { c->DelDevFromFaceServer("A", 2, 3, 4, "D", 5, Req); return 0; },
        "code=916 flag=0 req=1 v1=4 v2=2 v3=5 v4=2 t1=A t2=D");
    row("917 GetDevsFromFaceServer", [](CCommon *c) { c->GetDevsFromFaceServer(64, g_buffer, 5, Req); return 0; }, "code=917 flag=0 req=1 v1=64 v3=5 data=buffer");
    row("918 StartFaceServerAnalyze", [](CCommon *c) { c->StartFaceServerAnalyze("x", 5, Req); return 0; }, "code=918 flag=0 req=1 v3=5 t1=x");
    row("919 StopFaceServerAnalyze", [](CCommon *c) { c->StopFaceServerAnalyze("x", 5, Req); return 0; }, "code=919 flag=0 req=1 v3=5 t1=x");
    row("920 GetFaceServerAnalyzeInfo", [](CCommon *c) { c->GetFaceServerAnalyzeInfo(5, Req); return 0; }, "code=920 flag=0 req=1 v3=5");
    row("1001 SyncDecodeScene", [](CCommon *c) { c->SyncDecodeScene(1, 2, Dev); return 0; }, "code=1001 flag=0 v1=3 v3=1 v4=2 t1=12");
    row("1001 GetDecodeScene", [](CCommon *c) { c->GetDecodeScene(1, 2, Dev); return 0; }, "code=1001 flag=0 v1=4 v3=1 v4=2 t1=12");
    // Stopping everything and stopping one use the same operation, 7; the -1 in both v3 and v4
    // marks the first kind.
    row("1003 StopAllDecodePolling", [](CCommon *c) { c->StopAllDecodePolling(Dev); return 0; }, "code=1003 flag=0 v1=7 v3=-1 v4=-1 t1=12");
    row("1003 StopDecodePolling", [](CCommon *c) { c->StopDecodePolling(1, 2, Dev); return 0; }, "code=1003 flag=0 v1=7 v3=1 v4=2 t1=12");
    row("1004 RefreshDecoderOnline", [](CCommon *c) { c->RefreshDecoderOnline(16, g_buffer, "12", Req, 2); return 0; },
        "code=1004 flag=2 req=1 v1=16 t1=12 data=buffer");
    row("1005 ModifyNVDecoder link", [](CCommon *c) { c->ModifyNVDecoder(1, g_buffer, "node", "m", Req, 0); return 0; },
        "code=1005 flag=0 req=1 v1=1 t1=m data=buffer");
    // The node name is sent when unlinking, operation 2, and left out when linking, where t2 stays
    // empty although the caller passed "node".
    row("1005 ModifyNVDecoder unlink", [](CCommon *c) { c->ModifyNVDecoder(2, g_buffer, "node", "m", Req, 1); return 0; },
        "code=1005 flag=1 req=1 v1=2 t1=m t2=node");
    row("1006 GetDecoderNodes", [](CCommon *c) { c->GetDecoderNodes(g_buffer, "12", Req, 0); return 0; }, "code=1006 flag=0 req=1 t1=12 data=buffer");
    // The texts change places on the way: the later argument, "A", goes to t1 and the earlier one,
    // "B", to t2. The wall senders below follow the same order, which is easy to get wrong when a
    // call is added.
    row("1007 PositionDecoderNode", [](CCommon *c) { c->PositionDecoderNode(1, "B", "A", Req, 0); return 0; }, "code=1007 flag=0 req=1 v3=1 t1=A t2=B");
    row("1008 GetDecoderMonitors", [](CCommon *c) { c->GetDecoderMonitors(g_buffer, "12", Req, 0); return 0; }, "code=1008 flag=0 req=1 t1=12 data=buffer");
    row("1011 GetDecoderVirtualScreens", [](CCommon *c) { c->GetDecoderVirtualScreens(2, g_buffer, "12", Req, 0); return 0; },
        "code=1011 flag=0 req=1 v1=2 t1=12 data=buffer");
    row("1012 OperateWallWindow", [](CCommon *c) { c->OperateWallWindow(3, g_buffer, 1, 2, "B", "A", Req, 0); return 0; },
        "code=1012 flag=0 req=1 v1=3 v3=1 v4=2 t1=A t2=B data=buffer");
    // Operation 3 may go without a rectangle and with window 0, whereas 1 without a rectangle and
    // 2 with window 0 are refused in the rows of refusedRequestsSendNothing_data.
    row("1012 OperateWallWindow 3 without data", [](CCommon *c) { c->OperateWallWindow(3, nullptr, 1, 0, "B", "A", Req, 0); return 0; },
        "code=1012 flag=0 req=1 v1=3 v3=1 t1=A t2=B");
    row("1013 SelectWallWindow", [](CCommon *c) { c->SelectWallWindow(4, "B", "A", Req, 0); return 0; }, "code=1013 flag=0 req=1 v3=4 t1=A t2=B");
    row("1014 PlayOnWallWindow", [](CCommon *c) { c->PlayOnWallWindow(1, 3, g_buffer, "B", "A", Req, 0); return 0; },
        "code=1014 flag=0 req=1 v1=1 v3=2 t1=A t2=B data=buffer");
    row("1015 GetWallScene", [](CCommon *c) { c->GetWallScene(2, g_buffer, "B", "A", Req, 0); return 0; },
        "code=1015 flag=0 req=1 v1=2 t1=A t2=B data=buffer");
    // The int is handed over by pointer and sent by value in v3. With a null pointer, as in the
    // next row, v3 stays 0.
    row("1016 SetWallScene", [](CCommon *c) { const int a = 5; c->SetWallScene(1, 2, &a, g_buffer, "B", "A", Req, 0); return 0; },
        "code=1016 flag=0 req=1 v1=1 v3=5 v4=2 t1=A t2=B data=buffer");
    row("1016 SetWallScene 3 without block", [](CCommon *c) { c->SetWallScene(3, 0, nullptr, nullptr, "B", "A", Req, 0); return 0; },
        "code=1016 flag=0 req=1 v1=3 t1=A t2=B");
}

// Runs one sender and checks the single message it produced, field by field. A key missing from
// the row means 0, empty or null, so a sender that writes into a field it should leave alone fails
// too.
void TestCCommonRequests::sendersFillTheirFields()
{
    QFETCH(Sender, call);
    QFETCH(QString, expect);
    QFETCH(int, sendResult);
    QFETCH(int, result);
    QMap<QString, QString> e;
    for (const QString &part : expect.split(' ', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        // Underscores become spaces after the split, which lets a value contain a space. The price
        // is that no expected value can contain a real underscore.
        e.insert(part.left(eq), part.mid(eq + 1).replace('_', ' '));
    }
    // Set before the call, since the sender passes the back end's verdict on: in the rows with -1
    // the message is recorded and the caller gets -1.
    m_t->fake->setResult(QStringLiteral("sendRequest"), sendResult);
    QCOMPARE(call(m_t->bridge), result);
    const QList<FakeLogicMdl::Request> sent = m_t->fake->requests();
    QCOMPARE(sent.size(), 1);
    const LogicMessage &m = sent.first().msg;
    QCOMPARE(m.code, e.value("code").toInt());
    QCOMPARE(sent.first().flag, e.value("flag", "0").toInt());
    // The row's value for req is not read; its presence decides between Req and 0.
    QCOMPARE(m.requester, e.contains("req") ? Req : intptr_t(0));
    QCOMPARE(m.value1, e.value("v1", "0").toInt());
    QCOMPARE(m.value2, e.value("v2", "0").toInt());
    QCOMPARE(m.value3, e.value("v3", "0").toInt());
    QCOMPARE(m.value4, e.value("v4", "0").toInt());
    QCOMPARE(qint64(m.wide1), e.value("w1", "0").toLongLong());
    QCOMPARE(qint64(m.wide2), e.value("w2", "0").toLongLong());
    QCOMPARE(QString::fromUtf8(m.text1), e.value("t1"));
    QCOMPARE(QString::fromUtf8(m.text2), e.value("t2"));
    // The recording is compared as 616 raw bytes. Its pattern has no zero byte, so treating it as
    // text would read on past its end.
    const QString t3 = e.value("t3");
    if (t3 == "recording")
        QCOMPARE(QByteArray(m.text3, 616), g_recording);
    else if (m.code != LogicCode::StartPlayback)
        QCOMPARE(QString::fromUtf8(m.text3), t3);
    const QString data = e.value("data");
    if (data == "buffer")
        QCOMPARE(m.data, static_cast<void *>(g_buffer));
    else if (data == "copy")
        LogicBlock::FreeBlock(m.data);  // the answer would have; checked in windowRectangleIsACopy
    else
        QVERIFY(!m.data);
}

// Calls that must stop inside the bridge before anything reaches the back end. Senders that return
// an int report -1; for the wrapped ones the 0 proves nothing, and the request count is what
// matters.
void TestCCommonRequests::refusedRequestsSendNothing_data()
{
    QTest::addColumn<Sender>("call");
    QTest::addColumn<int>("result");
    auto row = [](const char *name, Sender s, int r) { QTest::newRow(name) << s << r; };
    row("201 offline", [](CCommon *c) { return c->StartRealPlay(Hwnd, 0, 1, Offline, 0, 0); }, -1);
    row("206 offline", [](CCommon *c) { return c->StartLocalRecord(1, 0, Offline, "/a", 0, 0); }, -1);
    row("208 offline", [](CCommon *c) { return c->CaptureRealPicture(1, 0, Hwnd, Offline, "/a"); }, -1);
    row("219 offline", [](CCommon *c) { return c->SetWindowRect(0, 1, Offline, Hwnd, Hwnd, g_rect.constData(), 0); }, -1);
    row("517 offline", [](CCommon *c) { return c->CapturePlaybackPicture(Offline, 1, Hwnd, "/a", 0); }, -1);
    row("701 offline", [](CCommon *c) { return c->StartTalk(Offline, 1, 1); }, -1);
    row("503 offline", [](CCommon *c) { return c->StartPlayback(Hwnd, 1, Offline, g_recording.constData(), 0); }, -1);
    row("504 offline", [](CCommon *c) { return c->PausePlayback(1, Hwnd, Offline, 1); }, -1);
    row("505 offline", [](CCommon *c) { return c->StopPlayback(Offline, 1, Hwnd, 1, 0); }, -1);
    row("506 offline", [](CCommon *c) { return c->SyncPlayback(Offline, Hwnd, 1, 0); }, -1);
    row("501 bad begin", [](CCommon *c) { return c->SearchRecordFiles(0, 1, 1, "yesterday", "2026-01-02 04:04:05", Dev, "", 0); }, -1);
    // The end looks like a time but names 30 February, so a check of the format alone would let it
    // through.
    row("501 bad end", [](CCommon *c) { return c->SearchRecordFiles(0, 1, 1, "2026-01-02 04:04:05", "2026-02-30 00:00:00", Dev, "", 0); }, -1);
    row("806 empty time", [](CCommon *c) { return c->QueryIntelCompare(153, "", "", "2026-01-02 04:04:05", 0, 10, 1, 0); }, -1);
    row("806 bad time", [](CCommon *c) { return c->QueryIntelCompare(153, "", "x", "2026-01-02 04:04:05", 0, 10, 1, 0); }, -1);
    row("808 negative index", [](CCommon *c) { c->QueryIntelCompareDetail(-1, g_buffer); return 0; }, 0);
    row("808 no buffer", [](CCommon *c) { c->QueryIntelCompareDetail(1, nullptr); return 0; }, 0);
    row("809 channel 0", [](CCommon *c) { c->StartAlarmRecord("12", 0, 1, g_recording.constData(), 0); return 0; }, 0);
    row("809 value 0", [](CCommon *c) { c->StartAlarmRecord("12", 1, 0, g_recording.constData(), 0); return 0; }, 0);
    row("809 no device", [](CCommon *c) { c->StartAlarmRecord("", 1, 1, g_recording.constData(), 0); return 0; }, 0);
    // Modes other than 0 and 1 have no code to send. The rows after it show what the two modes
    // demand: mode 0 needs a picture and a non-empty text, and a negative first value is refused
    // in mode 1 as well.
    row("906 mode 2", [](CCommon *c) { return c->ManuIntelCompare(1, g_buffer, 10, "1", 2, 0); }, -1);
    row("906 no picture", [](CCommon *c) { return c->ManuIntelCompare(1, nullptr, 10, "1", 0, 0); }, -1);
    row("906 empty text", [](CCommon *c) { return c->ManuIntelCompare(1, g_buffer, 10, "", 0, 0); }, -1);
    row("906 negative value", [](CCommon *c) { return c->ManuIntelCompare(-1, g_buffer, 10, "1", 1, 0); }, -1);
    row("1004 no buffer", [](CCommon *c) { c->RefreshDecoderOnline(1, nullptr, "1", 0, 0); return 0; }, 0);
    row("1005 link without record", [](CCommon *c) { c->ModifyNVDecoder(1, nullptr, "", "1", 0, 0); return 0; }, 0);
    row("1006 no buffer", [](CCommon *c) { c->GetDecoderNodes(nullptr, "1", 0, 0); return 0; }, 0);
    row("1008 no buffer", [](CCommon *c) { c->GetDecoderMonitors(nullptr, "1", 0, 0); return 0; }, 0);
    row("1010 no matrix", [](CCommon *c) { c->SetVirtualMatrix(1, nullptr, "1", 0, 0); return 0; }, 0);
    row("1011 no buffer", [](CCommon *c) { c->GetDecoderVirtualScreens(1, nullptr, "1", 0, 0); return 0; }, 0);
    row("1012 op 1 without rect", [](CCommon *c) { c->OperateWallWindow(1, nullptr, 1, 1, "", "", 0, 0); return 0; }, 0);
    row("1012 op 2 without window", [](CCommon *c) { c->OperateWallWindow(2, g_buffer, 1, 0, "", "", 0, 0); return 0; }, 0);
    row("1013 window 0", [](CCommon *c) { c->SelectWallWindow(0, "", "", 0, 0); return 0; }, 0);
    row("1014 no sources", [](CCommon *c) { c->PlayOnWallWindow(1, 1, nullptr, "", "", 0, 0); return 0; }, 0);
    row("1015 no buffer", [](CCommon *c) { c->GetWallScene(2, nullptr, "", "", 0, 0); return 0; }, 0);
    row("1016 op 2 without block", [](CCommon *c) { c->SetWallScene(2, 0, nullptr, nullptr, "", "", 0, 0); return 0; }, 0);
}

void TestCCommonRequests::refusedRequestsSendNothing()
{
    QFETCH(Sender, call);
    QFETCH(int, result);
    // The registry is there to show that a refused StartRealPlay leaves no trace: had the window
    // been registered before the login check, the log would hold an entry for a picture that will
    // not come.
    Registry registry;
    CCommon::SetLiveScreenRegistry(&registry);
    QCOMPARE(call(m_t->bridge), result);
    // The setter is static, so the pointer is not tied to this bridge. It has to be cleared while
    // the registry, a local variable, still exists.
    CCommon::SetLiveScreenRegistry(nullptr);
    QCOMPARE(m_t->fake->requestCount(), 0);
    QVERIFY(registry.log.isEmpty());
}

// Starting adds the window with channel, stream, device and group. The last argument of
// StopRealPlay decides about the entry: 1 leaves it in place, 0 removes it. All three calls reach
// the back end, so the request count is 3 while the log has two lines.
void TestCCommonRequests::liveWindowsAreRegistered()
{
    Registry registry;
    CCommon::SetLiveScreenRegistry(&registry);
    CCommon *c = m_t->bridge;
    c->StartRealPlay(Hwnd, 1, 3, Dev, 0, 9);
    c->StopRealPlay(Hwnd, 1, 3, Dev, 1);  // kept for re-opening
    c->StopRealPlay(Hwnd, 1, 3, Dev, 0);
    CCommon::SetLiveScreenRegistry(nullptr);
    QCOMPARE(registry.log, QStringList({"add 77 3 1 12 9", "remove 77"}));
    QCOMPARE(m_t->fake->requestCount(), 3);
}

// The rectangle travels in a block of the bridge's own, so a caller may pass a local one. The
// block stays alive until the answer with the same pointer comes back, which this test has to
// supply; without it the 16 bytes would leak.
void TestCCommonRequests::windowRectangleIsACopy()
{
    QByteArray rect = g_rect;
    m_t->bridge->SetWindowRect(0, 1, Dev, Hwnd, Hwnd, rect.constData(), 0);
    rect[0] = 'z';
    const LogicMessage m = m_t->fake->lastRequest().msg;
    QVERIFY(m.data && m.data != static_cast<const void *>(rect.constData()));
    QCOMPARE(QByteArray(static_cast<const char *>(m.data), 16), g_rect);
    // The answer brings the copy back and releases it (ASan checks once).
    LogicMessage back = FakeLogicMdl::makeAnswer(LogicCode::SetLiveWindowRect, 0, 1, Hwnd, 0, "12");
    back.data = m.data;
    m_t->fake->answer(back);
    m_t->drain();
}

// The first 12 bytes of the recording are replaced by the ints 2, 1, 1 in the message, not in the
// caller's record. Left alone, the pattern bytes 1, 2, 3, 4 would read as 67305985. The other 604
// bytes go out untouched, and the rest of the 768-byte field, 152 bytes, is zero.
void TestCCommonRequests::playbackRecordingIsACopyWithItsHeadForced()
{
    QByteArray mine = g_recording;
    m_t->bridge->StartPlayback(Hwnd, 1, Dev, mine.constData(), 0);
    QCOMPARE(mine, g_recording);
    const LogicMessage m = m_t->fake->lastRequest().msg;
    int head[3];
    std::memcpy(head, m.text3, sizeof head);
    QCOMPARE(head[0], 2);
    QCOMPARE(head[1], 1);
    QCOMPARE(head[2], 1);
    QCOMPARE(QByteArray(m.text3 + 12, 604), g_recording.mid(12));
    QCOMPARE(QByteArray(m.text3 + 616, 152), QByteArray(152, 0));
}

// User and password share one 256-byte field as two zero-terminated texts in a row. An empty
// password still leaves its terminator, giving "admin" and two zero bytes; with "pw1" the content
// is 5 + 1 + 3 + 1 = 10 bytes long. Comparing with an explicit length is needed to see past the
// first zero.
void TestCCommonRequests::loginRecordHoldsUserAndPassword()
{
    DeviceDBInfo d = device();
    d.passwd.clear();
    m_t->bridge->LoginDevice(d, false);
    LogicMessage m = m_t->fake->lastRequest().msg;
    QCOMPARE(QByteArray(m.text2, 7), QByteArray("admin\0\0", 7));
    m_t->bridge->LoginDevice(device(), false);
    m = m_t->fake->lastRequest().msg;
    QCOMPARE(QByteArray(m.text2, 10), QByteArray("admin\0pw1\0", 10));
    // A user name that fills the field leaves room for the separator and terminator.
    d = device();
    d.user = QString(300, 'u');
    m_t->bridge->LoginDevice(d, false);
    m = m_t->fake->lastRequest().msg;
    // The user is cut to 254 bytes, leaving bytes 254 and 255 for the two zeros. Nothing of the
    // password fits then, but the field still ends properly.
    QCOMPARE(qstrlen(m.text2), 254u);
    QCOMPARE(m.text2[254], char(0));
    QCOMPARE(m.text2[255], char(0));
}

void TestCCommonRequests::textsAreCutOnCharacters()
{
    CCommon *c = m_t->bridge;
    // 300 three-byte characters: 255 bytes are 85 whole characters.
    c->PtzControlPreset(Dev, 1, 22, QString(300, QChar(0x95E8)), 1);
    LogicMessage m = m_t->fake->lastRequest().msg;
    QCOMPARE(qstrlen(m.text2), 255u);
    QCOMPARE(QString::fromUtf8(m.text2), QString(85, QChar(0x95E8)));
    // 254-byte bound of the face family; a character never split.
    c->StartFaceServerAnalyze(QString("a") + QString(100, QChar(0x95E8)), 1, 0);
    m = m_t->fake->lastRequest().msg;
    QCOMPARE(qstrlen(m.text1), 253u);  // 'a' + 84 characters; the 85th would pass 254
    // One-byte characters reach the bound of 254 exactly, where the three-byte text above had to
    // stop at 253. The record search below allows 255, so the two bounds must be kept apart.
    c->StopFaceServerAnalyze(QString(300, 'x'), 1, 0);
    QCOMPARE(qstrlen(m_t->fake->lastRequest().msg.text1), 254u);
    c->SearchRecordFiles(0, 1, 1, "2026-01-02 03:04:05", "2026-01-02 04:04:05", Dev, QString(400, 'c'), 0);
    QCOMPARE(qstrlen(m_t->fake->lastRequest().msg.text2), 255u);
}

// The requester is the optional last argument of SearchRecordFiles. Left out, it goes out as 0, as
// it does in the rows above that have no req key.
void TestCCommonRequests::recordSearchCarriesItsRequester()
{
    CCommon *c = m_t->bridge;
    c->SearchRecordFiles(0, 1, 1, "2026-01-02 03:04:05", "2026-01-02 04:04:05", Dev, "", 0, 4242);
    QCOMPARE(m_t->fake->lastRequest().msg.requester, intptr_t(4242));
    c->SearchRecordFiles(0, 1, 1, "2026-01-02 03:04:05", "2026-01-02 04:04:05", Dev, "", 0);
    QCOMPARE(m_t->fake->lastRequest().msg.requester, intptr_t(0));
}

// The step from 3 to 2 is made in the caller's buffer, and the same pointer is sent. Until the
// answer raises the number again, the caller sees it counted from zero. The buffer has to stay
// valid for as long as the request is out.
void TestCCommonRequests::faceChannelEntryGoesOutCountedFromZero()
{
    QByteArray entry(720, 0);
    const int three = 3;
    std::memcpy(entry.data() + 388, &three, 4);
    m_t->bridge->AddDevToFaceServer(entry.data(), 1, "7", 2, Req);
    int v = 0;
    std::memcpy(&v, entry.constData() + 388, 4);
    QCOMPARE(v, 2);
    QCOMPARE(m_t->fake->lastRequest().msg.data, static_cast<void *>(entry.data()));
}

// While a search is out, a second one is turned down without a request, so the count stays at 1.
// The flag has two ways to clear, the answer and the passing of time, and the test goes through
// both on a clock it sets itself.
void TestCCommonRequests::searchFlagClearsOnAnswerOrAfterATimeout()
{
    CCommon *c = m_t->bridge;
    qint64 now = 1000;
    // The clock reads now by reference, so a change to the variable moves the bridge's time with
    // no waiting.
    c->SetNoticeClock([&] { return now; });
    QVERIFY(c->SearchOnlineDevices(1));
    QVERIFY(!c->SearchOnlineDevices(2));
    QCOMPARE(m_t->fake->requestCount(), 1);
    // The answer clears it before listeners run, so one may search again at once.
    bool again = false;
    QObject ctx;
    connect(c, &CCommon::signalDeviceNotice, &ctx, [&] { again = c->SearchOnlineDevices(2); });
    m_t->fake->answer(FakeLogicMdl::makeAnswer(LogicCode::SearchOnlineDevices, 0, 0, 0));
    m_t->drain();
    // The listener has started a new search from inside the signal. Were the flag cleared after
    // the broadcast, this call would have been refused, or its own flag wiped straight away.
    QVERIFY(again);
    ctx.disconnect();
    QCOMPARE(m_t->fake->requestCount(), 2);
    // A lost answer: refused within the bound, allowed after it.
    now += CCommon::SearchTimeoutSecs;
    QVERIFY(!c->SearchOnlineDevices(1));
    // The bound itself still counts as waiting: the search is refused at its start plus
    // SearchTimeoutSecs and allowed one second later.
    now += 1;
    QVERIFY(c->SearchOnlineDevices(1));
}

// The fit column takes the smallest layout with room for the windows: 5 windows need the one for
// 6, code 3, and 17 the one for 25, code 12. Above 36 it stays at code 13, and 0 or -1 fall back
// to code 2. The exact column gives 0 when no layout has precisely that number.
void TestCCommonRequests::decoderSplitCodes_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("fit");
    QTest::addColumn<int>("exact");
    const int rows[][3] = {{-1, 2, 0}, {0, 2, 0}, {1, 1, 1}, {2, 2, 0}, {3, 2, 0}, {4, 2, 2},
                           {5, 3, 0}, {6, 3, 3}, {7, 5, 0}, {8, 5, 5}, {9, 6, 6}, {12, 10, 0},
                           {16, 10, 10}, {17, 12, 0}, {25, 12, 12}, {30, 13, 0}, {36, 13, 13},
                           {64, 13, 0}};
    for (const auto &r : rows)
        QTest::addRow("%d windows", r[0]) << r[0] << r[1] << r[2];
}

void TestCCommonRequests::decoderSplitCodes()
{
    QFETCH(int, windows);
    QFETCH(int, fit);
    QFETCH(int, exact);
    QCOMPARE(CCommon::DecoderSplitCode(windows, true), fit);
    QCOMPARE(CCommon::DecoderSplitCode(windows, false), exact);
}

// Three senders that give a block away with the request. Seven windows with fitting allowed become
// split code 5; full screen sends code 1 followed by the window, 5. The polling block is passed on
// as the caller allocated it, so the caller must not free it after the call.
void TestCCommonRequests::decoderBlocksTravelWithTheRequest()
{
    CCommon *c = m_t->bridge;
    c->SetDecoderSplit(4, 7, Dev, true);
    c->SetDecoderFullScreen(4, 5, Dev);
    void *polling = LogicBlock::AllocBlock(64);
    c->SetDecodePolling(polling, Dev, 1, 2);
    const QList<FakeLogicMdl::Request> sent = m_t->fake->requests();
    QCOMPARE(sent.size(), 3);
    int split[2];
    std::memcpy(split, sent[0].msg.data, sizeof split);
    QCOMPARE(split[0], 5);
    QCOMPARE(sent[0].msg.value3, 4);
    QCOMPARE(QByteArray(sent[0].msg.text1), QByteArray("12"));
    std::memcpy(split, sent[1].msg.data, sizeof split);
    QCOMPARE(split[0], 1);
    QCOMPARE(split[1], 5);
    QCOMPARE(sent[2].msg.value1, 5);
    QCOMPARE(sent[2].msg.data, polling);
    // The answers release the blocks (ASan: exactly once).
    for (const FakeLogicMdl::Request &r : sent) {
        // The request's operation from v1 is returned as i2, because the answer path decides by
        // it: for 1003 a block is released with 5 or 6 but not with 7. An answer without it would
        // leave the polling block behind.
        LogicMessage back = FakeLogicMdl::makeAnswer(r.msg.code, 0, r.msg.value1, 0, 0, "12");
        back.data = r.msg.data;
        m_t->fake->answer(back);
    }
    m_t->drain();
}

// A back end that refuses a request (as it does while stopping) never brings
// its buffer back: the bridge frees it (ASan: a leak otherwise).
void TestCCommonRequests::refusedSceneRequestsGiveTheirBuffersBack()
{
    // Both calls hand their buffers over without keeping a pointer, so nobody but the bridge could
    // free them.
    CCommon *c = m_t->bridge;
    m_t->fake->setResult(QStringLiteral("sendRequest"), -1);
    const int a = 5;
    c->GetWallScene(2, LogicBlock::AllocBlock(256), "B", "A", Req, 0);
    c->SetWallScene(1, 2, &a, LogicBlock::AllocBlock(256), "B", "A", Req, 0);
    // The fake records a request even when it refuses it, which shows that both calls got as far
    // as the back end. The data pointers in these records are stale by now and must not be
    // followed.
    QCOMPARE(m_t->fake->requests().size(), 2);
    m_t->fake->setResult(QStringLiteral("sendRequest"), 0);
}

// The moc file has to be included below because the test class, with its Q_OBJECT, is declared in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestCCommonRequests)
#include "LogicBlock.h"
#include "tst_CCommonRequests.moc"
