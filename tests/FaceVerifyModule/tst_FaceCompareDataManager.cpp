// The face-server manager against the recording back end: logins and their
// answers, library searches, and binding device channels to servers.
#include "FaceTestSupport.h"

#include "FaceServerDevice.h"
#include "FakeFaceServerPort.h"

#include <QSignalSpy>

namespace {
// The manager files a server under its address and port together, so a login, its answer and every
// later query in a test must use this same pair.
const QString kIp = QStringLiteral("10.1.0.5");
const int kPort = 8091;
}

// Each test builds its own fixture and manager, so no test relies on what another left behind. The
// fixture is declared before the manager in each of them and is therefore destroyed after it.
class TestFaceCompareDataManager : public QObject
{
    Q_OBJECT

private slots:
    void loginAnswers_data();
    void loginAnswers();
    void oneLoginInFlight();
    void logoutFreesTheAddress();
    void logoutOfUnlistedSendsNothing();
    void libraryAnswers_data();
    void libraryAnswers();
    void bindingStartsAnalysis();
    void bindAnswersThroughThePort_data();
    void bindAnswersThroughThePort();
    void devicesBeforeTheirServer();
    void invalidArguments();
};

void TestFaceCompareDataManager::loginAnswers_data()
{
    QTest::addColumn<bool>("listedBefore");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("servers");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("serverId");

    QTest::newRow("success, new") << false << 0 << 1 << true << 7;
    QTest::newRow("success, listed") << true << 0 << 1 << true << 7;
    // A refused login of a new server leaves no record at all, so the 0 in the id column is never
    // compared. In the next row the server was listed already: it stays listed with its old id 3
    // and merely goes offline.
    QTest::newRow("failure, new") << false << -1 << 0 << false << 0;
    QTest::newRow("failure, listed") << true << -1 << 1 << false << 3;
}

void TestFaceCompareDataManager::loginAnswers()
{
    QFETCH(bool, listedBefore);
    QFETCH(int, value1);
    QFETCH(int, servers);
    QFETCH(bool, online);
    QFETCH(int, serverId);

    FaceFixture f;
    FaceCompareDataManager manager;
    if (listedBefore) {
        manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("first-pw"));
        f.loginAnswer(&manager, kIp, kPort, 3);
        // A status request for a listed server sends nothing: log it out of
        // the back end's view by a failure, then log in afresh.
    }
    // The spy is attached after the preparing login, so the single status signal expected below
    // can only come from the answer under test.
    QSignalSpy status(&manager, &FaceCompareDataManager::signalServerStatus);
    if (!listedBefore)
        QVERIFY(!manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("secret")));
    // Both kinds of row stand at one login request here: a listed server sent its request during
    // the preparation, a new one has just sent it. The answer that follows therefore reaches a
    // listed server without a fresh request.
    QCOMPARE(f.requests(LogicCode::LoginFaceServer).size(), 1);
    f.loginAnswer(&manager, kIp, kPort, 7, value1);

    QCOMPARE(status.size(), 1);
    QCOMPARE(status[0][2].toBool(), online);
    FaceServerStatusInfo info;
    // For a server that isn't listed the call leaves info as it was built, with an empty address.
    // That is how the test tells "not listed" from "listed but offline", since the two-argument
    // query answers false to both.
    manager.getServerStaus(kIp, kPort, info);
    QCOMPARE(manager.getServerStaus(kIp, kPort), online);
    QCOMPARE(info.ip.isEmpty(), servers == 0);
    if (servers > 0) {
        QCOMPARE(info.serverId, serverId);
        // The password is the one the login sent, never the answer's echo.
        QCOMPARE(info.password, listedBefore ? QStringLiteral("first-pw") : QStringLiteral("secret"));
    }
    // A success asks for the server's libraries.
    const QList<FakeLogicMdl::Request> searches = f.requests(LogicCode::SearchFaceServerGroups);
    // A failed answer to a listed server still finds a search here, namely the one its first,
    // successful login sent. Only a new server whose login failed has none.
    QCOMPARE(searches.isEmpty(), !online && !listedBefore);
    if (online) {
        // The last search is the one to check, because a listed server has two by now. It must
        // carry the id of the newest answer, 7, even where the first login gave 3.
        QCOMPARE(searches.last().msg.value1, 3);
        QCOMPARE(searches.last().msg.value2, int(FaceCompareDataManager::LibraryEntries));
        QCOMPARE(searches.last().msg.value3, 7);
    }
}

void TestFaceCompareDataManager::oneLoginInFlight()
{
    FaceFixture f;
    FaceCompareDataManager manager;
    qint64 now = 0;
    // The lambda holds a reference, so changing the local variable moves the manager's clock and
    // the waiting time passes without a real delay.
    manager.setClock([&now] { return now; });
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    QCOMPARE(f.requests(LogicCode::LoginFaceServer).size(), 1);
    QVERIFY(manager.isLoginPending(kIp, kPort));

    // An answer that never came does not block the server for ever.
    now += FaceCompareDataManager::LoginWaitMs;
    // Exactly LoginWaitMs has passed since the first request, which already counts as expired. The
    // total of two requests below is the first one and this one; the repeat at time 0 sent
    // nothing.
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    QCOMPARE(f.requests(LogicCode::LoginFaceServer).size(), 2);

    // Both answers arrive: one record for the address, with the later id.
    f.loginAnswer(&manager, kIp, kPort, 4);
    f.loginAnswer(&manager, kIp, kPort, 5);
    FaceServerStatusInfo info;
    manager.getServerStaus(kIp, kPort, info);
    QCOMPARE(info.serverId, 5);
    // The first of the two answers must not use up the password: the record still has it after the
    // second answer has replaced the id.
    QCOMPARE(info.password, QStringLiteral("pw"));
    // One logout has to be enough. If the two answers had made two records for this address, the
    // one left over could still report the server as online.
    manager.logoutServer(kIp, kPort);
    QVERIFY(!manager.getServerStaus(kIp, kPort));
}

void TestFaceCompareDataManager::logoutFreesTheAddress()
{
    FaceFixture f;
    FaceCompareDataManager manager;
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    f.loginAnswer(&manager, kIp, kPort, 9);
    manager.logoutServer(kIp, kPort);
    const QList<FakeLogicMdl::Request> logouts = f.requests(LogicCode::LogoutFaceServer);
    QCOMPARE(logouts.size(), 1);
    // The back end is told the server's id, not its address, and the manager knows that id only
    // from the login answer. That is why the answer has to arrive before the logout.
    QCOMPARE(logouts[0].msg.value3, 9);

    // Nothing of the old login is left to block the next one.
    QVERIFY(!manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw")));
    QCOMPARE(f.requests(LogicCode::LoginFaceServer).size(), 2);
}

void TestFaceCompareDataManager::logoutOfUnlistedSendsNothing()
{
    FaceFixture f;
    FaceCompareDataManager manager;
    // Without a record there is no server id to put into a logout message, so the call has to end
    // quietly.
    manager.logoutServer(kIp, kPort);
    QVERIFY(f.requests(LogicCode::LogoutFaceServer).isEmpty());
}

void TestFaceCompareDataManager::libraryAnswers_data()
{
    QTest::addColumn<bool>("ownRequest");
    QTest::addColumn<int>("value1");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("flaggedEvery");
    QTest::addColumn<int>("libraries");
    QTest::addColumn<int>("emitted");

    // Flagged entries are left out of the list: of 3 entries every third is flagged, which leaves
    // 2.
    QTest::newRow("three, one flagged") << true << 0 << 3 << 3 << 2 << 1;
    QTest::newRow("count 0 empties the list") << true << 0 << 0 << 0 << 0 << 1;
    QTest::newRow("count 65 read within 64") << true << 0 << 65 << 0 << 64 << 1;
    // A negative count is handled like 0: the list is emptied and the signal is still sent. A
    // failed answer, in the next row, changes neither list nor signal count.
    QTest::newRow("negative count") << true << 0 << -4 << 0 << 0 << 1;
    QTest::newRow("failure keeps the list") << true << -1 << 3 << 0 << 1 << 0;
    QTest::newRow("another requester's search") << false << 0 << 3 << 0 << 1 << 0;
}

void TestFaceCompareDataManager::libraryAnswers()
{
    QFETCH(bool, ownRequest);
    QFETCH(int, value1);
    QFETCH(int, count);
    QFETCH(int, flaggedEvery);
    QFETCH(int, libraries);
    QFETCH(int, emitted);

    FaceFixture f;
    FaceCompareDataManager manager;
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    f.loginAnswer(&manager, kIp, kPort, 2);
    // The first answer leaves one library listed.
    FaceFixture::putLibraries(f.requests(LogicCode::SearchFaceServerGroups).last().msg.data, 1);
    // The answer brings only the count, here 1. The entries themselves are read from the buffer
    // that went out with the request, so that buffer has to be filled before the answer is given.
    f.answerLast(LogicCode::SearchFaceServerGroups, 0, 1, 2, 3);

    QSignalSpy ok(&manager, &FaceCompareDataManager::signalLibraryOk);
    std::vector<FaceServer_Groups> foreign(FaceCompareDataManager::LibraryEntries);
    if (ownRequest) {
        manager.getLibrariesFromServer(2);
        // The fill is held to 0..64 so that the test stays inside the request's buffer, while the
        // answer below still reports the raw count. With 65 the manager is told of one entry more
        // than was written and must stop at 64.
        FaceFixture::putLibraries(f.requests(LogicCode::SearchFaceServerGroups).last().msg.data,
                                  qBound(0, count, 64), flaggedEvery);
        f.answerLast(LogicCode::SearchFaceServerGroups, value1, count, 2, 3);
    } else {
        // Another page's search of the same server: its buffer stays its own.
        FaceFixture::putLibraries(foreign.data(), count);
        LogicMessage m = FakeLogicMdl::makeAnswer(LogicCode::SearchFaceServerGroups, value1, count, 2, 0);
        // The server id 2 matches the manager's own server, so the requester tag is the only thing
        // that marks this answer as somebody else's.
        m.requester = 1234;
        m.data = foreign.data();
        f.fake->answer(m);
        f.drain();
        // The first entry is still readable after delivery, so the manager has neither emptied nor
        // released a buffer it did not hand out.
        QCOMPARE(foreign[0].idText(), QStringLiteral("lib1"));
    }
    QList<FaceServer_Groups> listed;
    manager.getAvailableLibraries(kIp, kPort, listed);
    QCOMPARE(listed.size(), libraries);
    QCOMPARE(ok.size(), emitted);
}

void TestFaceCompareDataManager::bindingStartsAnalysis()
{
    FaceFixture f;
    const DeviceDBInfo device = f.addDevice(3, QStringLiteral("gate"));
    const VerifyServerInfo server = f.storeServer(QStringLiteral("face"), kIp);
    f.storeBinding(server.id, 3, 2, 1, {QStringLiteral("lib1"), QStringLiteral("lib2")});
    f.storeBinding(server.id, 3, 1, 2, {QStringLiteral("lib1")});  // video: the server knows it
    FaceCompareDataManager manager;
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    f.loginAnswer(&manager, kIp, kPort, 6);

    manager.addDeviceChannelsToServers(device);
    const QList<FakeLogicMdl::Request> binds = f.requests(LogicCode::AddDevToFaceServer);
    // One request goes out per library, not per channel: the binding of channel 2 with two
    // libraries gives two, and the video binding gives none.
    QCOMPARE(binds.size(), 2);
    for (const FakeLogicMdl::Request &r : binds) {
        QCOMPARE(r.msg.value3, 6);
        QCOMPARE(r.msg.value1, 1);
        const auto *record = static_cast<const FaceServerDevice *>(r.msg.data);
        QCOMPARE(record->addressText(), device.ip);
        QCOMPARE(record->port, device.port);
        QCOMPARE(record->channel, 1);  // counted from 0 on its way to the back end
    }
    // The requests follow the order in which the libraries were stored, so the second one is for
    // lib2.
    QCOMPARE(QString::fromUtf8(binds[1].msg.text1), QStringLiteral("lib2"));

    // A bound channel's analysis starts under the code the server gave it.
    f.answerLast(LogicCode::AddDevToFaceServer, 0, 0, 6, 0, "lib2", "CH-0001");
    const QList<FakeLogicMdl::Request> starts = f.requests(LogicCode::StartFaceServerAnalyze);
    QCOMPARE(starts.size(), 1);
    QCOMPARE(QString::fromUtf8(starts[0].msg.text1), QStringLiteral("CH-0001"));
    QCOMPARE(starts[0].msg.value3, 6);
    // A failed binding starts nothing.
    const LogicMessage first = binds[0].msg;
    // answerLast has already answered the newest request, the one for lib2. The older one for lib1
    // is still open and needs an answer built by hand, with the requester and record of its own
    // request, or the manager would not take it as its own.
    LogicMessage failed = FakeLogicMdl::makeAnswer(LogicCode::AddDevToFaceServer, -1, 0, 6, 0, "lib1");
    failed.requester = first.requester;
    failed.data = first.data;
    f.fake->answer(failed);
    f.drain();
    QCOMPARE(f.requests(LogicCode::StartFaceServerAnalyze).size(), 1);
}

void TestFaceCompareDataManager::bindAnswersThroughThePort_data()
{
    QTest::addColumn<bool>("ownAnswer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("started");

    // At the port a bound channel reports 1, whereas the back-end answer in the test above reports
    // 0 for the same outcome. The expected call names the channel code from the answer and then
    // the server id.
    QTest::newRow("bound") << true << 1 << QStringList{QStringLiteral("start:CH-0001:6")};
    QTest::newRow("refused") << true << -1 << QStringList();
    // The configuration page binds channels too: its answers start nothing here.
    QTest::newRow("another requester's") << false << 1 << QStringList();
}

void TestFaceCompareDataManager::bindAnswersThroughThePort()
{
    QFETCH(bool, ownAnswer);
    QFETCH(int, result);
    QFETCH(QStringList, started);

    FaceFixture f;
    // From here on the manager's calls are noted as strings in port.calls and answered through
    // port.answer, not through the fixture's recorded requests.
    FakeFaceServerPort port;
    const DeviceDBInfo device = f.addDevice(3, QStringLiteral("gate"));
    const VerifyServerInfo server = f.storeServer(QStringLiteral("face"), kIp);
    f.storeBinding(server.id, 3, 2, 1, {QStringLiteral("lib1")});
    FaceCompareDataManager manager;
    const intptr_t tag = FaceFixture::tag(&manager);
    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    // A login notice carries the address in deviceId, the port in channel and the server id as
    // text. The result is not set, so the notice's initial value stands for success.
    port.answer(LogicCode::LoginFaceServer, tag, [](DEVICENOTICE &n) {
        n.deviceId = kIp;
        n.channel = kPort;
        n.text = QStringLiteral("6");
    });
    // The server must be online before the device is added. Otherwise the binding would be put
    // aside to wait, and the check for the bind call would fail for a reason that has nothing to
    // do with answers.
    QVERIFY(manager.getServerStaus(kIp, kPort));
    manager.addDeviceChannelsToServers(device);
    QCOMPARE(port.calls.filter(QStringLiteral("bind:")), QStringList{QStringLiteral("bind:1:lib1:6")});
    QVERIFY(port.lastBindRecord);

    // The foreign case differs from the own one in the tag alone. It even hands back the manager's
    // own record, so the start can be held back only by comparing tags.
    port.answer(LogicCode::AddDevToFaceServer, ownAnswer ? tag : tag + 1, [&](DEVICENOTICE &n) {
        n.result = result;
        n.data = port.lastBindRecord;
        n.deviceId = QStringLiteral("CH-0001");
        n.text = QStringLiteral("6");
    });
    QCOMPARE(port.calls.filter(QStringLiteral("start:")), started);
}

void TestFaceCompareDataManager::devicesBeforeTheirServer()
{
    FaceFixture f;
    const DeviceDBInfo device = f.addDevice(4, QStringLiteral("lobby"));
    const VerifyServerInfo server = f.storeServer(QStringLiteral("face"), kIp);
    f.storeBinding(server.id, 4, 1, 1, {QStringLiteral("lib1")});
    FaceCompareDataManager manager;

    // The device logs in twice before the server: its binding waits, once.
    manager.addDeviceChannelsToServers(device);
    manager.addDeviceChannelsToServers(device);
    QVERIFY(f.requests(LogicCode::AddDevToFaceServer).isEmpty());
    // The second login of the same device finds its binding already waiting and adds nothing. A
    // duplicate would show up below as a second bind request once the server is online.
    QCOMPARE(manager.waitingBindingCount(), 1);

    manager.loginServer(kIp, kPort, QStringLiteral("admin"), QStringLiteral("pw"));
    f.loginAnswer(&manager, kIp, kPort, 11);
    const QList<FakeLogicMdl::Request> binds = f.requests(LogicCode::AddDevToFaceServer);
    QCOMPARE(binds.size(), 1);
    // The waiting binding was stored before the server had an id, so the id has to be filled in
    // when it is sent, from the login answer that released it.
    QCOMPARE(binds[0].msg.value3, 11);
    QCOMPARE(manager.waitingBindingCount(), 0);
    f.answerLast(LogicCode::AddDevToFaceServer, 0, 0, 11, 0, "lib1", "CH-9");
}

void TestFaceCompareDataManager::invalidArguments()
{
    FaceFixture f;
    FaceCompareDataManager manager;
    QVERIFY(!manager.loginServer(QString(), kPort, QStringLiteral("admin"), QString()));
    QVERIFY(!manager.loginServer(kIp, 0, QStringLiteral("admin"), QString()));
    QVERIFY(!manager.loginServer(kIp, kPort, QString(), QString()));
    manager.getLibrariesFromServer(-1);
    // A false return proves little here, because a valid first login also returns false while its
    // answer is outstanding. That nothing at all reached the back end is what shows that the
    // arguments were refused.
    QCOMPARE(f.fake->requestCount(), 0);
}

QTEST_MAIN(TestFaceCompareDataManager)
#include "tst_FaceCompareDataManager.moc"
