/*
 * Runs a simulated back end with three configured sub-stations and checks their logins, accounts,
 * channel blocks and loss of contact. A login is asynchronous: the request goes to the model, the
 * manual clock is moved on, and the answer lands in one global list that the callback fills under
 * a mutex. User and channel calls return their result directly, but need an earlier login under
 * the same id. Every test starts with a fresh model, and cleanup empties the list so that no
 * answer reaches the next test.
 */
#include "LogicMdl.h"
#include "LogicMdlCodes.h"
#include "SimControl.h"
#include "SimLogicMdl.h"
#include "SimSiteParser.h"

#include <QMutex>
#include <QtTest>

#include <cstring>

namespace {

QMutex g_mutex;
QList<LogicMessage> g_received;

// Stores a copy under the lock, so that a test can read the answer after the callback has
// returned.
void onMessage(const LogicMessage *m, int)
{
    QMutexLocker lock(&g_mutex);
    LogicMessage copy;
    LogicMessage::copy(copy, *m);
    g_received.append(copy);
}

// Copies and clears under one lock: an answer that arrives between two separate steps would be
// lost.
QList<LogicMessage> takeReceived()
{
    QMutexLocker lock(&g_mutex);
    QList<LogicMessage> out = g_received;
    g_received.clear();
    return out;
}

// The tests depend on these numbers: north answers a login after its 200 ms latency, far after the
// 3 s timeout. Vault and far name no port, and the login rows reach them on 8000.
const QByteArray kSite =
    "option timeout=3s\n"
    "device cam encoder ip=10.2.0.11 password=pw\n"
    "substation north ip=10.2.0.50 port=9000 account=admin:adminpw account=guest:guestpw latency=200ms\n"
    "substation vault ip=10.2.0.51 account=admin:adminpw locked=yes\n"
    "substation far ip=10.2.0.52 account=admin:adminpw reachable=no\n";

// Puts user and password into text2 one after the other with a null between them: for "admin" the
// null is byte 5 and the password starts at byte 6. Neither memcpy writes a terminator, so this
// relies on text2 starting out zeroed and on both strings fitting.
LogicMessage loginRequest(const QByteArray &id, const QByteArray &ip, int port, const QByteArray &user,
                          const QByteArray &password)
{
    LogicMessage m;
    m.code = LogicCode::LoginDevice;
    m.value2 = port;
    qstrncpy(m.text1, ip.constData(), sizeof m.text1);
    std::memcpy(m.text2, user.constData(), size_t(user.size()));
    std::memcpy(m.text2 + user.size() + 1, password.constData(), size_t(password.size()));
    qstrncpy(m.text3, id.constData(), sizeof m.text3);
    return m;
}

// The operation fills bytes 0 to 3 (0 adds, 1 removes), the name starts at 4 and the password at
// 20. That leaves a name 15 bytes and its null, which comes from the zero fill.
QByteArray userRecord(int operation, const QByteArray &name, const QByteArray &password)
{
    QByteArray r(912, '\0');
    std::memcpy(r.data(), &operation, sizeof operation);
    std::memcpy(r.data() + 4, name.constData(), size_t(name.size()));
    std::memcpy(r.data() + 20, password.constData(), size_t(password.size()));
    return r;
}

} // namespace

class tst_SimSubStations : public QObject
{
    Q_OBJECT

    SimLogicMdl *m_mdl = nullptr;
    SimControl *m_ctl = nullptr;

    void start()
    {
        SimSiteSpec setup;
        QString error;
        QVERIFY2(SimSiteParser::parse(kSite, QStringLiteral("test"), &setup, &error), qPrintable(error));
        m_mdl = new SimLogicMdl(setup);
        m_mdl->setMessageCallback(onMessage, 0);
        m_ctl = m_mdl->control();
        // Time now moves only through advanceClock(), which lets a test check an answer's delay to
        // the millisecond.
        m_ctl->setManualClock(true);
    }
    // The answers due within ms of the manual clock.
    QList<LogicMessage> settle(qint64 ms)
    {
        // The first wait has the requests taken in at the current time, so that their delay counts
        // from before the advance. The second lets the answers that have become due arrive.
        m_ctl->waitIdle();
        m_ctl->advanceClock(ms);
        m_ctl->waitIdle();
        return takeReceived();
    }
    // Returns value1 of the single answer, or 0 when there was none or more than one; 0 is none of
    // the results the tests expect. The default wait outlasts both the latency and the timeout.
    int login(const QByteArray &id, const QByteArray &ip, int port, const QByteArray &user, const QByteArray &pw,
              qint64 waitMs = 5000)
    {
        const LogicMessage m = loginRequest(id, ip, port, user, pw);
        m_mdl->sendRequest(&m, 0);
        const QList<LogicMessage> got = settle(waitMs);
        return got.size() == 1 ? got[0].value1 : 0;
    }

private slots:
    void init() { start(); }
    void cleanup()
    {
        delete m_mdl;
        m_mdl = nullptr;
        takeReceived();
    }

    void siteFileRefusals_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("fault");
        QTest::newRow("no ip") << QByteArray("substation s account=a:b") << "needs ip=";
        QTest::newRow("account without password") << QByteArray("substation s ip=10.0.0.9 account=a") << "account";
        QTest::newRow("user name of 16 bytes")
            << QByteArray("substation s ip=10.0.0.9 account=aaaaaaaaaaaaaaaa:b") << "account";
        // The address is that of the encoder declared on the first line of the parsed text.
        QTest::newRow("device address") << QByteArray("substation s ip=10.2.0.11 port=8000") << "taken";
        QTest::newRow("unknown field") << QByteArray("substation s ip=10.0.0.9 colour=red") << "colour";
    }
    void siteFileRefusals()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, fault);
        SimSiteSpec setup;
        QString error;
        QVERIFY(!SimSiteParser::parse("device cam encoder ip=10.2.0.11\n" + line + "\n", QStringLiteral("f"), &setup,
                                      &error));
        QVERIFY2(error.contains(QStringLiteral("line 2")) && error.contains(fault), qPrintable(error));
    }

    void loginResults_data()
    {
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint64>("after");
        QTest::newRow("account") << QByteArray("10.2.0.50") << 9000 << QByteArray("adminpw") << 1 << qint64(200);
        QTest::newRow("wrong password") << QByteArray("10.2.0.50") << 9000 << QByteArray("x") << -9998 << qint64(200);
        QTest::newRow("locked") << QByteArray("10.2.0.51") << 8000 << QByteArray("adminpw") << -9996 << qint64(100);
        QTest::newRow("unreachable") << QByteArray("10.2.0.52") << 8000 << QByteArray("adminpw") << -9997
                                     << qint64(3000);
    }
    void loginResults()
    {
        QFETCH(QByteArray, ip);
        QFETCH(int, port);
        QFETCH(QByteArray, password);
        QFETCH(int, result);
        QFETCH(qint64, after);
        const LogicMessage m = loginRequest("10001", ip, port, "admin", password);
        m_mdl->sendRequest(&m, 0);
        // Pins the delay from both sides: for 200, nothing may have come after 199 ms and one
        // answer must be there 1 ms later.
        QVERIFY(settle(after - 1).isEmpty());
        const QList<LogicMessage> got = settle(1);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].value1, result);
        QCOMPARE(QByteArray(got[0].text3), QByteArray("10001"));
        QCOMPARE(m_ctl->loginsOf(QStringLiteral("north")).size(), result == 1 ? 1 : 0);
        // The request log keeps the user but no password.
        const QList<SimLogEntry> logged = m_ctl->requests(LogicCode::LoginDevice);
        QCOMPARE(logged.size(), 1);
        // The explicit size makes the search cover the whole field. Built from the pointer alone,
        // the array would end at the null after the user and miss the place where the password
        // was.
        QVERIFY(!QByteArray(logged[0].message.text2, sizeof logged[0].message.text2).contains(password));
    }

    void usersAndChannelsGoThroughTheLogin()
    {
        const QByteArray add = userRecord(0, "alice", "alicepw");
        QCOMPARE(m_mdl->setSubStationUser("10001", add.constData()), -1);   // not logged in
        QCOMPARE(login("10001", "10.2.0.50", 9000, "admin", "adminpw"), 1);
        QCOMPARE(m_mdl->setSubStationUser("10001", add.constData()), 0);
        QVERIFY(m_ctl->subStationAccepts(QStringLiteral("north"), QStringLiteral("alice"), QStringLiteral("alicepw")));
        // The new account must work for a real login, here under a second id beside the first.
        QCOMPARE(login("10002", "10.2.0.50", 9000, "alice", "alicepw"), 1);

        const QByteArray remove = userRecord(1, "alice", "alicepw");
        QCOMPARE(m_mdl->setSubStationUser("10001", remove.constData()), 0);
        QCOMPARE(m_mdl->setSubStationUser("10001", remove.constData()), -1);   // no such account
        QCOMPARE(m_ctl->subStationAccounts(QStringLiteral("north")),
                 QStringList({QStringLiteral("admin"), QStringLiteral("guest")}));

        QByteArray block(14080, '\0');
        block[4] = '1';
        QCOMPARE(m_mdl->setSubStationChannels("10001", block.constData()), 0);
        QCOMPARE(m_ctl->subStationChannels(QStringLiteral("north")), block);

        // A forced result also keeps the call from taking effect: the add that returns -7 must not
        // bring alice back.
        m_ctl->setSubStationUserResult(-7);
        m_ctl->setSubStationChannelsResult(-8);
        QCOMPARE(m_mdl->setSubStationUser("10001", add.constData()), -7);
        QCOMPARE(m_mdl->setSubStationChannels("10001", block.constData()), -8);
        QVERIFY(!m_ctl->subStationAccounts(QStringLiteral("north")).contains(QStringLiteral("alice")));

        // The log names the call and the user, never the password.
        for (const SimLogEntry &e : m_ctl->log())
            QVERIFY(!e.args.join(QLatin1Char(' ')).contains(QStringLiteral("alicepw")));
    }

    void goingOfflineEndsItsLogins()
    {
        QCOMPARE(login("10001", "10.2.0.50", 9000, "admin", "adminpw"), 1);
        QVERIFY(m_ctl->setSubStationReachable(QStringLiteral("north"), false));
        // Advancing by 0 shows that the offline alarm is due at once. It carries the login's id in
        // text1.
        const QList<LogicMessage> got = settle(0);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, LogicCode::DeviceAlarm);
        QCOMPARE(got[0].value1, AlarmType::DeviceOffline);
        QCOMPARE(QByteArray(got[0].text1), QByteArray("10001"));
        QVERIFY(m_ctl->loginsOf(QStringLiteral("north")).isEmpty());
        QCOMPARE(login("10001", "10.2.0.50", 9000, "admin", "adminpw"), -9997);
        QVERIFY(m_ctl->setSubStationReachable(QStringLiteral("north"), true));
        QCOMPARE(login("10001", "10.2.0.50", 9000, "admin", "adminpw"), 1);

        // A logout (403) ends the session.
        LogicMessage release;
        release.code = LogicCode::ReleaseDevice;
        // A release names the login id in text2, whereas the login request carries it in text3.
        qstrncpy(release.text2, "10001", sizeof release.text2);
        m_mdl->sendRequest(&release, 0);
        settle(100);
        QVERIFY(m_ctl->loginsOf(QStringLiteral("north")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SimSubStations)
#include "tst_SimSubStations.moc"
