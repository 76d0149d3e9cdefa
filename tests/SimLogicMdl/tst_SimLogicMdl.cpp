/*
 * Drives the simulated back end through the entry points resolved from its library and checks the
 * records it answers with. start() writes a site file, creates the back end from it and puts it on
 * a manual clock; the tests then send hand-filled requests. Answers come to onMessage on another
 * thread, which stores copies in a list guarded by a mutex. settle() waits for the back end, moves
 * the clock if asked and takes that list, so a test must settle before it looks at answers.
 * cleanup() stops and destroys the back end and resets the shared globals.
 */
#include "LogicMdlLibrary.h"
#include "LogicMdlCodes.h"
#include "SimControl.h"
#include "SimRecordSearch.h"
#include "SimRecordedHistory.h"

#include <QtTest>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Field positions as the record table gives them for the 32-bit build, mapped
// onto this build's layout by field order.
std::size_t nativeOffset(int tableOffset)
{
    // Pointer-sized fields such as the requester take more room on a 64-bit build, so a table
    // offset can't simply be added to the record's address.
    switch (tableOffset) {
    case 0: return offsetof(LogicMessage, code);
    case 8: return offsetof(LogicMessage, value1);
    case 12: return offsetof(LogicMessage, value2);
    case 28: return offsetof(LogicMessage, value3);
    case 32: return offsetof(LogicMessage, value4);
    case 40: return offsetof(LogicMessage, wide1);
    case 48: return offsetof(LogicMessage, wide2);
    case 56: return offsetof(LogicMessage, text1);
    case 312: return offsetof(LogicMessage, text2);
    case 568: return offsetof(LogicMessage, text3);
    }
    // An offset missing from the switch is a mistake in the test itself. qFatal ends the run, and
    // the return only gives the function a value on every path.
    qFatal("no field at table offset %d", tableOffset);
    return 0;
}

// The third text field is three times as long as the other two.
int textSize(int tableOffset)
{
    return tableOffset == 568 ? 768 : 256;
}

// Reads by position instead of by member, so the checks state the layout in the table's own
// numbers.
int intAt(const LogicMessage &m, int tableOffset)
{
    qint32 v;
    std::memcpy(&v, reinterpret_cast<const char *>(&m) + nativeOffset(tableOffset), sizeof v);
    return v;
}


void setIntAt(LogicMessage &m, int tableOffset, qint32 v)
{
    std::memcpy(reinterpret_cast<char *>(&m) + nativeOffset(tableOffset), &v, sizeof v);
}

// Writes eight bytes, so it is meant for the two wide fields at 40 and 48. At a 32-bit field it
// would run on into the next one.
void setWideAt(LogicMessage &m, int tableOffset, qint64 v)
{
    std::memcpy(reinterpret_cast<char *>(&m) + nativeOffset(tableOffset), &v, sizeof v);
}

// Stops at the first NUL or at the end of the field, so a text that fills its field is not read
// past it. From a login's second text it returns the user name alone.
QByteArray textAt(const LogicMessage &m, int tableOffset)
{
    const char *p = reinterpret_cast<const char *>(&m) + nativeOffset(tableOffset);
    return QByteArray(p, int(qstrnlen(p, uint(textSize(tableOffset)))));
}

// Copies the bytes as they are, NULs inside them included, and adds no terminator. The strict
// comparison leaves at least one byte of the field behind the text. A failed QVERIFY returns from
// this helper only, so the caller goes on with the field unset.
void setRawAt(LogicMessage &m, int tableOffset, const QByteArray &bytes)
{
    QVERIFY(bytes.size() < textSize(tableOffset));
    std::memcpy(reinterpret_cast<char *>(&m) + nativeOffset(tableOffset), bytes.constData(),
                size_t(bytes.size()));
}

// Search entries: 620 bytes each, positions from the discovery table.
qint32 entryInt(const QByteArray &block, int entry, int offset)
{
    // Entries lie back to back: the field at 132 of entry 2 starts at byte 2 * 620 + 132 = 1372.
    // The caller keeps the entry below the answer's count.
    qint32 v;
    std::memcpy(&v, block.constData() + entry * 620 + offset, sizeof v);
    return v;
}

QByteArray entryText(const QByteArray &block, int entry, int offset, int size)
{
    const char *p = block.constData() + entry * 620 + offset;
    return QByteArray(p, int(qstrnlen(p, uint(size))));
}

// Request records filled the way the client's senders fill them.
LogicMessage loginRequest(int code, const QByteArray &id, const QByteArray &ip, int port,
                          const QByteArray &user, const QByteArray &password, intptr_t requester = 0)
{
    // User and password share one field with a NUL between them, as in "admin", NUL, "pw1". The
    // manufacturer is fixed at 1 even for the device nvr, whose site line says maker=2, and that
    // login is still expected to succeed.
    LogicMessage m;
    setIntAt(m, 0, code);
    m.requester = requester;
    setIntAt(m, 8, 1);        // common login
    setIntAt(m, 12, port);
    setIntAt(m, 28, 1);       // manufacturer
    setIntAt(m, 32, 1);       // encoder
    setWideAt(m, 40, 1);
    setRawAt(m, 56, ip);
    setRawAt(m, 312, user + '\0' + password);
    setRawAt(m, 568, id);
    return m;
}

// The id goes into the second text here, whereas a login carries it in the third.
LogicMessage releaseRequest(const QByteArray &id)
{
    LogicMessage m;
    setIntAt(m, 0, LogicCode::ReleaseDevice);
    setIntAt(m, 8, 1);
    setRawAt(m, 312, id);
    return m;
}

LogicMessage searchRequest(int mode, intptr_t requester = 0)
{
    LogicMessage m;
    setIntAt(m, 0, LogicCode::SearchOnlineDevices);
    m.requester = requester;
    setIntAt(m, 8, mode);
    return m;
}

// The times are seconds since 1970, stored as unsigned 32-bit patterns; from 2^31 on they would
// read as negative ints. The device id is fixed, so a test has to log in under "1" before it
// searches.
LogicMessage recordSearch(int channel0, qint64 from, qint64 to)
{
    LogicMessage m;
    setIntAt(m, 0, LogicCode::SearchRecordFiles);
    setIntAt(m, 8, 1);
    setIntAt(m, 12, channel0);
    setIntAt(m, 28, int(quint32(from)));
    setIntAt(m, 32, int(quint32(to)));
    setRawAt(m, 56, "1");
    return m;
}

// What a test may look at after the callback has returned. The entries of a device search are
// copied into block; the data pointer of other messages must not be followed later.
struct Received
{
    LogicMessage msg;
    QByteArray block;   // copy of a search answer's entries
    std::thread::id thread;
};

// Guards g_received only. g_hook has no lock, so set it while no callback can be running and clear
// it once the back end is idle or stopped.
QMutex g_mutex;
QList<Received> g_received;
std::function<void(const LogicMessage *)> g_hook;
// Set by a test once stop() has returned. A callback that begins after that is counted in
// g_lateCallbacks, which has to stay 0.
std::atomic<bool> g_stopReturned{false};
std::atomic<int> g_lateCallbacks{0};

// Runs on the back end's thread. The record is copied because it is the back end's, and test
// macros are kept out of here; hooks report through atomics or counters instead.
void onMessage(const LogicMessage *m, int)
{
    if (g_stopReturned)
        ++g_lateCallbacks;
    Received r;
    LogicMessage::copy(r.msg, *m);
    r.thread = std::this_thread::get_id();
    // The receiver owns the block of a device search and frees it with delete[]. A count of 2
    // means 1240 bytes to copy first. The block is gone before the hook runs, so a hook must not
    // follow the data pointer of such an answer.
    if (intAt(*m, 0) == LogicCode::SearchOnlineDevices && m->data) {
        r.block = QByteArray(static_cast<const char *>(m->data), intAt(*m, 28) * 620);
        delete[] static_cast<unsigned char *>(m->data);
        r.msg.data = nullptr;
    }
    // Called without the lock, so a hook may block or call into the back end while the test thread
    // still takes messages. The message is added to the list only after its hook returns.
    if (g_hook)
        g_hook(m);
    QMutexLocker lock(&g_mutex);
    g_received.append(r);
}

// Copies and empties under one lock, so a message that arrives meanwhile is neither lost nor
// returned twice.
QList<Received> takeReceived()
{
    QMutexLocker lock(&g_mutex);
    QList<Received> out = g_received;
    g_received.clear();
    return out;
}

// The tests count on these figures: 3 s time-out, 500 ms for a search, 200 ms for cam. The device
// hidden shares maker 1 with cam and dec but has search=no, so a search for 1 must list two
// devices, not three.
const QByteArray kSite =
    "option timeout=3s search-latency=500ms\n"
    "device cam encoder ip=10.1.0.11 port=8000 maker=1 model=IPC-8CH serial=SN-CAM-1 identity=id-cam "
    "channels=8 alarm-in=3 user=admin password=pw1 latency=200ms\n"
    "device nvr encoder ip=10.1.0.12 port=37777 maker=2 model=NVR-16CH serial=SN-NVR-1 identity=id-nvr "
    "channels=16 alarm-in=8 user=admin password=pw2 latency=1s reverse=yes\n"
    "device onvif encoder ip=10.1.0.13 port=80 maker=6 channels=4 user=op password=pw3 latency=100ms\n"
    "device hidden encoder ip=10.1.0.14 port=8000 maker=1 channels=4 search=no user=admin password=pw4\n"
    "device dec decoder ip=10.1.0.20 port=8000 maker=1 model=DCM2207-NVD serial=SN-DEC-1 "
    "user=admin password=pw5 latency=100ms\n";

} // namespace

class TestSimLogicMdl : public QObject
{
    Q_OBJECT

private:
    // Resolved once for the whole run, while the back end, its control and its directory are new
    // for each test. The control is obtained from the back end and is never deleted on its own.
    LogicMdlEntryPoints m_ep;
    QTemporaryDir *m_dir = nullptr;
    ILogicMdl *m_mdl = nullptr;
    SimControl *m_ctl = nullptr;

    // A back end over the given site, through the real entry points, on a
    // manual clock.
    void start(const QByteArray &site = kSite)
    {
        m_dir = new QTemporaryDir;
        QFile f(m_dir->filePath("test.site"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(site);
        // Closed here so that the whole text is on disk before create() needs it.
        f.close();
        // Has to be set before create(), which builds the back end from the site file this names.
        qputenv("VMS_SIM_SITE", QFile::encodeName(f.fileName()));
        m_ep.init();
        m_mdl = m_ep.create();
        QVERIFY2(m_mdl, qPrintable(SimControl::lastCreateError()));
        m_mdl->setMessageCallback(onMessage, 0);
        m_ctl = SimControl::of(m_mdl);
        QVERIFY(m_ctl);
        // From here on time moves only through advanceClock(). The clock need not stand at 0, so
        // tests with absolute times measure from clockMs().
        m_ctl->setManualClock(true);
    }

    // 0 means the request was taken, not that it succeeded; the outcome comes later as an answer,
    // if the request has one.
    void send(const LogicMessage &m, int flag = 0)
    {
        QCOMPARE(m_mdl->sendRequest(&m, flag), 0);
    }

    // The first wait lets the back end take up what was sent, so that its due time counts from the
    // present clock. Only then does the clock move, and the second wait lets what fell due be
    // delivered. The result holds everything received since the last take, so settle(199) followed
    // by settle(1) shows on which millisecond an answer came.
    QList<Received> settle(qint64 advanceMs = 0)
    {
        m_ctl->waitIdle();
        if (advanceMs > 0) {
            m_ctl->advanceClock(advanceMs);
            m_ctl->waitIdle();
        }
        return takeReceived();
    }

    // Logs in without latency and checks that it worked. It takes all waiting messages and expects
    // exactly one, so nothing else may be pending. It leaves immediate mode off, so a test that
    // wants it has to switch it on again afterwards.
    void login(const QByteArray &id, const QByteArray &ip, int port, const QByteArray &password,
               const QByteArray &user = "admin")
    {
        m_ctl->setImmediate(true);
        send(loginRequest(LogicCode::LoginDevice, id, ip, port, user, password));
        const QList<Received> got = settle();
        m_ctl->setImmediate(false);
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), 1);
    }

    // Asks the back end directly. The state starts at -1, so a call that writes nothing doesn't
    // pass as a login; the other four values are not used.
    bool loggedIn(const char *id)
    {
        int state = -1, a = -1, b = -1, c = -1, d = -1;
        m_mdl->getDeviceState(id, &state, &a, &b, &c, &d);
        return state == 1;
    }

private slots:
    // Runs once. The directory has to be set before the path is looked up, so that the library
    // next to the test program is the one loaded.
    void initTestCase()
    {
        qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
        QVERIFY(QFileInfo::exists(LogicMdlLibrary::defaultPath()));
        QString error;
        QVERIFY2(LogicMdlLibrary::resolve(&m_ep, &error), qPrintable(error));
    }

    // Also runs after a failed test. The back end is stopped before it is destroyed, and the hook
    // is cleared only after that, when no callback can still be using it. The final take throws
    // away leftovers that would otherwise count in the next test.
    void cleanup()
    {
        if (m_mdl) {
            m_mdl->stop();
            m_ep.destroy(m_mdl);
            m_ep.uninit();
        }
        m_mdl = nullptr;
        m_ctl = nullptr;
        delete m_dir;
        m_dir = nullptr;
        g_hook = nullptr;
        g_stopReturned = false;
        g_lateCallbacks = 0;
        takeReceived();
        qunsetenv("VMS_SIM_SITE");
    }

    void loginAnswer_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("setting");   // login result set on 'cam' first; 1 is the default
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("serial");
        QTest::addColumn<int>("videoIn");
        QTest::addColumn<int>("alarmIn");

        QTest::newRow("logged in") << LogicCode::LoginDevice << QByteArray("10.1.0.11") << 8000 << QByteArray("admin")
                                   << QByteArray("pw1") << 1 << 1 << QByteArray("SN-CAM-1") << 8 << 3;
        QTest::newRow("result 0 is success") << LogicCode::LoginDevice << QByteArray("10.1.0.11") << 8000 << QByteArray("admin")
                                             << QByteArray("pw1") << 0 << 0 << QByteArray("SN-CAM-1") << 8 << 3;
        QTest::newRow("relogin") << LogicCode::ReloginDevice << QByteArray("10.1.0.12") << 37777 << QByteArray("admin")
                                 << QByteArray("pw2") << 1 << 1 << QByteArray("SN-NVR-1") << 16 << 8;
        QTest::newRow("wrong password") << LogicCode::LoginDevice << QByteArray("10.1.0.11") << 8000 << QByteArray("admin")
                                        << QByteArray("pw9") << 1 << -9998 << QByteArray() << 0 << 0;
        // The device at this address has the user op, so the right password with admin is still
        // refused. The answer is the same -9998 as for a wrong password.
        QTest::newRow("wrong user") << LogicCode::LoginDevice << QByteArray("10.1.0.13") << 80 << QByteArray("admin")
                                    << QByteArray("pw3") << 1 << -9998 << QByteArray() << 0 << 0;
        QTest::newRow("nobody there") << LogicCode::LoginDevice << QByteArray("10.1.0.99") << 8000 << QByteArray("admin")
                                      << QByteArray("pw1") << 1 << -9997 << QByteArray() << 0 << 0;
        // A known address with the wrong port answers like an address where nobody is: -9997.
        QTest::newRow("wrong port") << LogicCode::LoginDevice << QByteArray("10.1.0.11") << 8001 << QByteArray("admin")
                                    << QByteArray("pw1") << 1 << -9997 << QByteArray() << 0 << 0;
        // A result set on the device comes back unchanged although the credentials are right, and
        // then carries no serial number or input counts.
        for (int code : {-9997, -9930, -9996, -9995, -9994, -9998}) {
            QTest::newRow(qPrintable(QStringLiteral("setting %1").arg(code)))
                << LogicCode::LoginDevice << QByteArray("10.1.0.11") << 8000 << QByteArray("admin") << QByteArray("pw1")
                << code << code << QByteArray() << 0 << 0;
        }
    }

    void loginAnswer()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, ip);
        QFETCH(int, port);
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, password);
        QFETCH(int, setting);
        QFETCH(int, result);
        QFETCH(QByteArray, serial);
        QFETCH(int, videoIn);
        QFETCH(int, alarmIn);
        start();
        QVERIFY(m_ctl->setLoginResult(QStringLiteral("cam"), setting));
        // Without this each row would have to move the clock by the device's latency or, for an
        // unknown address, by the 3 s time-out.
        m_ctl->setImmediate(true);
        // Only the address of this local matters: it is a value the answer must return unchanged.
        int requester = 0;
        send(loginRequest(code, "12", ip, port, user, password, intptr_t(&requester)));
        const QList<Received> got = settle();
        QCOMPARE(got.size(), 1);
        const LogicMessage &a = got[0].msg;
        QCOMPARE(intAt(a, 0), code);
        QCOMPARE(a.requester, intptr_t(&requester));
        QCOMPARE(intAt(a, 8), result);              // result
        QCOMPARE(textAt(a, 568), QByteArray("12"));  // device id
        QCOMPARE(textAt(a, 312), serial);           // serial number
        QCOMPARE(intAt(a, 28), videoIn);            // video inputs
        QCOMPARE(intAt(a, 32), alarmIn);            // alarm inputs
        // Both 0 and 1 count as success; after any other result the device must not be logged in.
        QCOMPARE(loggedIn("12"), result == 0 || result == 1);
    }

    void loginTakesTheDeviceLatency()
    {
        start();
        send(loginRequest(LogicCode::LoginDevice, "3", "10.1.0.11", 8000, "admin", "pw1"));
        QVERIFY(settle().isEmpty());
        // cam answers after 200 ms: nothing at 199, the answer with the last millisecond.
        QVERIFY(settle(199).isEmpty());
        QVERIFY(!loggedIn("3"));     // logged in when the answer comes, not before
        QCOMPARE(settle(1).size(), 1);
        QVERIFY(loggedIn("3"));

        // Longer than the site's 3 s time-out on purpose: a device that exists still answers at
        // its own 5000 ms, and nothing comes at 3000.
        QVERIFY(m_ctl->setLatency(QStringLiteral("cam"), 5000));
        send(loginRequest(LogicCode::LoginDevice, "4", "10.1.0.11", 8000, "admin", "pw1"));
        QVERIFY(settle(4999).isEmpty());
        QCOMPARE(settle(1).size(), 1);

        // Nobody answers at an unknown address: the site's time-out.
        send(loginRequest(LogicCode::LoginDevice, "5", "10.1.0.77", 8000, "admin", "pw1"));
        QVERIFY(settle(2999).isEmpty());
        const QList<Received> got = settle(1);
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), -9997);
    }

    void releaseAndRelogin()
    {
        start();
        login("7", "10.1.0.11", 8000, "pw1");
        QVERIFY(loggedIn("7"));
        m_ctl->setImmediate(true);

        // The login is gone by the time the answer is in, and the answer names the device in its
        // second text, as the request did.
        send(releaseRequest("7"), 1);
        QList<Received> got = settle();
        QVERIFY(!loggedIn("7"));
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 0), 403);
        QCOMPARE(intAt(got[0].msg, 8), 0);            // the client adds 1
        QCOMPARE(textAt(got[0].msg, 312), QByteArray("7"));
        QCOMPARE(textAt(got[0].msg, 56), QByteArray());

        send(releaseRequest("7"), 1);
        got = settle();
        QCOMPARE(got.size(), 1);
        QVERIFY(intAt(got[0].msg, 8) != 0);           // was not logged in

        // 402 with changed credentials ends the old login before trying the new one.
        login("8", "10.1.0.11", 8000, "pw1");
        // login() has just switched immediate mode off again.
        m_ctl->setImmediate(true);
        send(loginRequest(LogicCode::ReloginDevice, "8", "10.1.0.11", 8000, "admin", "bad"));
        got = settle();
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 0), 402);
        QCOMPARE(intAt(got[0].msg, 8), -9998);
        QVERIFY(!loggedIn("8"));
    }

    // The client logs its devices out and stops the back end at once, with
    // no pause between: the logouts sent still end the logins.
    void logoutsSentBeforeStopEndTheLogins()
    {
        start();
        login("7", "10.1.0.11", 8000, "pw1");
        login("8", "10.1.0.11", 8000, "pw1");
        // One device can hold several logins at once, one for each id.
        QCOMPARE(m_ctl->loginsOf(QStringLiteral("cam")).size(), 2);
        send(releaseRequest("7"), 1);
        send(releaseRequest("8"), 1);
        // No settle() before this, so the releases may still be waiting; stop() itself has to see
        // them through. The control can still be read afterwards, since the back end is not
        // destroyed until cleanup().
        m_mdl->stop();
        QVERIFY(m_ctl->loginsOf(QStringLiteral("cam")).isEmpty());
    }

    // Each mode lists the devices whose maker number equals it, in the order of the site file. No
    // device there has maker 3.
    void searchAnswer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("ips");
        QTest::newRow("mode 1") << 1 << QStringList{"10.1.0.11", "10.1.0.20"};
        QTest::newRow("mode 2") << 2 << QStringList{"10.1.0.12"};
        QTest::newRow("mode 6") << 6 << QStringList{"10.1.0.13"};
        QTest::newRow("mode 3 finds nothing") << 3 << QStringList();
    }

    void searchAnswer()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, ips);
        start();
        int requester = 0;
        send(searchRequest(mode, intptr_t(&requester)));
        // The site's search latency is 500 ms, so the answer is due with the next millisecond.
        QVERIFY(settle(499).isEmpty());
        const QList<Received> got = settle(1);
        QCOMPARE(got.size(), 1);   // exactly one answer, also when nothing is found
        const LogicMessage &a = got[0].msg;
        QCOMPARE(intAt(a, 0), LogicCode::SearchOnlineDevices);
        QCOMPARE(a.requester, intptr_t(&requester));
        QCOMPARE(intAt(a, 8), 0);                    // success once the client adds 1
        QCOMPARE(intAt(a, 28), ips.size());          // count
        // With nothing found there is no block at all, only a count of 0.
        QCOMPARE(got[0].block.isEmpty(), ips.isEmpty());
        QStringList seen;
        for (int i = 0; i < ips.size(); ++i) {
            const QByteArray &b = got[0].block;
            QCOMPARE(entryInt(b, i, 0), mode);
            seen << QString::fromUtf8(entryText(b, i, 4, 128));
            const QByteArray model = entryText(b, i, 520, 32);
            const QByteArray serial = entryText(b, i, 556, 64);
            // The device onvif has neither serial nor identity in its site line, yet both texts
            // must be filled for it too.
            QVERIFY(!serial.isEmpty());
            QVERIFY(!entryText(b, i, 392, 128).isEmpty());
            if (seen.last() == QLatin1String("10.1.0.11")) {
                QCOMPARE(entryInt(b, i, 132), 8000);
                QCOMPARE(model, QByteArray("IPC-8CH"));
                QCOMPARE(serial, QByteArray("SN-CAM-1"));
                QCOMPARE(entryText(b, i, 392, 128), QByteArray("id-cam"));
                QCOMPARE(entryInt(b, i, 552), 0);
            } else if (seen.last() == QLatin1String("10.1.0.12")) {
                QCOMPARE(entryInt(b, i, 132), 37777);
                QCOMPARE(entryInt(b, i, 552), 1);   // reverse login
            } else if (seen.last() == QLatin1String("10.1.0.20")) {
                QVERIFY(model.toUpper().contains("NVD"));
            }
        }
        // Compares the order as well as the addresses.
        QCOMPARE(seen, ips);
    }

    void searchSkipsDroppedDevicesAndAnswersEveryRequest()
    {
        start();
        m_ctl->setImmediate(true);
        QVERIFY(m_ctl->dropDevice(QStringLiteral("cam")));
        // Three equal requests must not be merged into one answer.
        for (int i = 0; i < 3; ++i)
            send(searchRequest(1));
        const QList<Received> got = settle();
        QCOMPARE(got.size(), 3);
        for (const Received &r : got) {
            QCOMPARE(intAt(r.msg, 28), 1);
            QCOMPARE(entryText(r.block, 0, 4, 128), QByteArray("10.1.0.20"));
        }
    }

    // Searches of every channel over four years fall due at once: far more
    // than the back end keeps of its search blocks, yet each block holds its
    // own segments while its callback runs.
    void searchBlocksHoldTheirSegmentsInTheirCallback()
    {
        start();
        login("1", "10.1.0.11", 8000, "pw1");
        // Starts from today's midnight and goes back 1460 days, so the range is whole days of
        // seconds.
        const qint64 to = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
        const qint64 from = to - 4 * 365 * 86400LL;
        const int channels = 8;
        QVector<QVector<SimRecordedHistory::Segment>> expected;
        qint64 bytes = 0;
        for (int c = 0; c < channels; ++c) {
            // The expected segments come from the same history the back end is to report, so the
            // test checks how they are delivered and not how they are made up.
            expected << SimRecordedHistory::segments(channels, c, from, to, 0);
            bytes += qint64(expected.last().size()) * SimRecordSearch::RecordSize;
        }
        // Makes sure the case is big enough: if the segments fitted into what the back end keeps,
        // no block would have to give way and the test would prove nothing.
        QVERIFY(bytes > qint64(SimRecordSearch::KeptBytes));
        // Next expected segment for each channel. Only the hook changes it, and the test reads it
        // once the back end is idle, so it needs no lock.
        QVector<int> next(channels, 0);   // the worker's alone
        std::atomic<int> wrong{0};
        // The blocks are compared inside the callback, because that is how long their contents
        // have to hold.
        g_hook = [&](const LogicMessage *m) {
            const int count = int(m->wide2);
            const int c = intAt(*m, 12);
            // Lets other messages pass, and also those with a count of 0, which close a search and
            // have no records to read.
            if (intAt(*m, 0) != LogicCode::SearchRecordFiles || count <= 0 || c < 0 || c >= channels)
                return;
            const auto *record = static_cast<const unsigned char *>(m->data);
            for (int i = 0; i < count; ++i, record += SimRecordSearch::RecordSize) {
                qint64 begin = 0, end = 0;
                std::memcpy(&begin, record + 16, sizeof begin);
                std::memcpy(&end, record + 24, sizeof end);
                // Carries on from the channel's previous block, so its segments may come in
                // several blocks but must be in order. One segment too many also counts as wrong.
                const int at = next[c]++;
                if (at >= expected[c].size() || expected[c][at].begin != begin || expected[c][at].end != end)
                    ++wrong;
            }
        };
        for (int c = 0; c < channels; ++c)
            send(recordSearch(c, from, to));
        // The device's latency: all due at once. Four years of segments on
        // eight channels take longer than a plain settle waits on a busy
        // machine, so the back end is given until it is idle.
        QVERIFY(m_ctl->waitIdle(120000));
        // cam's latency, which makes all eight searches due together.
        m_ctl->advanceClock(200);
        QVERIFY(m_ctl->waitIdle(120000));
        const QList<Received> got = takeReceived();
        g_hook = nullptr;
        QCOMPARE(wrong.load(), 0);
        // Each search must be closed by one message with a count of 0, so eight are expected.
        int ended = 0;
        for (const Received &r : got)
            ended += intAt(r.msg, 0) == LogicCode::SearchRecordFiles && r.msg.wide2 == 0 ? 1 : 0;
        QCOMPARE(ended, channels);
        // No wrong segment is not enough: this shows that none was left out.
        for (int c = 0; c < channels; ++c)
            QCOMPARE(next[c], expected[c].size());
    }

    void timeSyncIsRecordedNotAnswered()
    {
        start();
        m_ctl->setImmediate(true);
        LogicMessage m;
        setIntAt(m, 0, LogicCode::SyncDeviceTime);
        setRawAt(m, 56, "3");
        send(m);
        // Nothing comes even after 10 s, so the request log is the only sign that the request
        // arrived.
        QVERIFY(settle(10000).isEmpty());
        const QList<SimLogEntry> log = m_ctl->requests(LogicCode::SyncDeviceTime);
        QCOMPARE(log.size(), 1);
        QCOMPARE(textAt(log[0].message, 56), QByteArray("3"));
        QCOMPARE(log[0].flag, 0);
    }

    // Channels count from 0: 7 is the last of cam's 8 video channels and 2 the last of its 3 alarm
    // inputs.
    void alarmRecord_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("channel");
        QTest::newRow("motion") << 3 << 7;
        QTest::newRow("video loss") << 2 << 0;
        QTest::newRow("alarm input") << 5 << 2;
    }

    void alarmRecord()
    {
        QFETCH(int, type);
        QFETCH(int, channel);
        start();
        login("21", "10.1.0.11", 8000, "pw1");
        QVERIFY(m_ctl->fireAlarm(QStringLiteral("cam"), type, channel));
        const QList<Received> got = settle();
        QCOMPARE(got.size(), 1);
        const LogicMessage &a = got[0].msg;
        QCOMPARE(intAt(a, 0), LogicCode::DeviceAlarm);
        QCOMPARE(intAt(a, 8), type);         // alarm type
        QCOMPARE(intAt(a, 12), 1);           // second integer 1: an alarm for the listeners
        QCOMPARE(intAt(a, 28), channel);     // counted from 0
        QCOMPARE(textAt(a, 56), QByteArray("21"));
        const QDateTime when = QDateTime::fromString(QString::fromUtf8(textAt(a, 312)),
                                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY(when.isValid());
        // The text carries the machine's own time and not the manual clock, so a minute of slack
        // is allowed.
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
        // Callbacks come on a thread other than the caller's, so whoever receives them has to do
        // its own locking.
        QVERIFY(got[0].thread != std::this_thread::get_id());
        // An ordinary alarm leaves the login alone, unlike the offline alarm of type 22.
        QVERIFY(loggedIn("21"));
    }

    void alarmsNeedAnExistingChannelAndALogin()
    {
        start();
        QString error;
        QVERIFY(!m_ctl->fireAlarm(QStringLiteral("cam"), 3, 8, &error));    // 8 channels: 0 to 7
        // The message counts channels from 1, so index 8 is named channel 9.
        QVERIFY(error.contains(QStringLiteral("channel 9")));
        QVERIFY(!m_ctl->fireAlarm(QStringLiteral("cam"), 5, 3, &error));    // 3 alarm inputs
        QVERIFY(!m_ctl->fireAlarm(QStringLiteral("nobody"), 3, 0, &error));
        // The alarm is accepted, since channel 0 exists; it is just not delivered to anyone.
        QVERIFY(m_ctl->fireAlarm(QStringLiteral("cam"), 3, 0));
        QVERIFY(settle(1000).isEmpty());   // nobody logged in to hear it
    }

    void scheduledAlarmsFollowTheClock()
    {
        start();
        login("2", "10.1.0.11", 8000, "pw1");
        const qint64 t0 = m_ctl->clockMs();
        // First due 1000 ms from now and then every 500. One step of 1000 ms after the first
        // passes both 1500 and 2000, hence two more messages.
        QVERIFY(m_ctl->scheduleAlarm(QStringLiteral("cam"), 3, 1, t0 + 1000, 500));
        QVERIFY(settle(999).isEmpty());
        QCOMPARE(settle(1).size(), 1);
        QCOMPARE(settle(1000).size(), 2);   // every period passed fires once
    }

    void deviceOfflineStaysLoggedOutUntilNextLogin()
    {
        start();
        login("5", "10.1.0.11", 8000, "pw1");
        login("9999", "10.1.0.11", 8000, "pw1");   // the same device under a second id
        QVERIFY(m_ctl->dropDevice(QStringLiteral("cam")));
        // Checked before settle(): the logins end with the drop itself and do not wait for the
        // alarms to be delivered.
        QVERIFY(!loggedIn("5"));
        QList<Received> got = settle();
        // One offline alarm for each id the device was logged in under.
        QCOMPARE(got.size(), 2);
        QCOMPARE(textAt(got[0].msg, 56), QByteArray("5"));
        QCOMPARE(textAt(got[1].msg, 56), QByteArray("9999"));
        for (const Received &r : got) {
            QCOMPARE(intAt(r.msg, 0), LogicCode::DeviceAlarm);
            QCOMPARE(intAt(r.msg, 8), 22);
            QCOMPARE(intAt(r.msg, 12), 1);
        }
        // Alarms of a device nobody is logged in to go nowhere.
        QVERIFY(m_ctl->fireAlarm(QStringLiteral("cam"), 3, 0));
        QVERIFY(settle().isEmpty());

        send(loginRequest(LogicCode::LoginDevice, "5", "10.1.0.11", 8000, "admin", "pw1"));
        // A dropped device is like an address where nobody is: no answer until the 3 s time-out,
        // then -9997.
        got = settle(3000);
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), -9997);
        QVERIFY(!loggedIn("5"));

        QVERIFY(m_ctl->restoreDevice(QStringLiteral("cam")));
        login("5", "10.1.0.11", 8000, "pw1");
        QVERIFY(loggedIn("5"));

        // An offline alarm alone ends the login, but the next login succeeds.
        QVERIFY(m_ctl->fireAlarm(QStringLiteral("cam"), 22));
        QCOMPARE(settle().size(), 1);
        QVERIFY(!loggedIn("5"));
        login("5", "10.1.0.11", 8000, "pw1");
    }

    void siteFileSchedulesAlarmsAndFaults()
    {
        start(kSite
              + "at 10s alarm cam motion channel=2\n"
                "at 20s drop cam\n"
                "at 30s restore cam\n"
                "at 40s login cam -9996\n"
                "at 50s latency cam 2s\n");
        login("1", "10.1.0.11", 8000, "pw1");
        // The site's times count from the back end's start, and some milliseconds may have passed
        // before the clock was made manual.
        const qint64 left = 10000 - m_ctl->clockMs();
        QVERIFY(settle(left - 1).isEmpty());
        QList<Received> got = settle(1);
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), 3);
        // channel=2 in the site file arrives as 1: the file counts from 1 and the record from 0.
        QCOMPARE(intAt(got[0].msg, 28), 1);

        // Each step of 10 s from here lands exactly on the next line of the schedule, at 20, 30,
        // 40 and 50 s. login() runs in between without moving the clock.
        got = settle(10000);
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), 22);
        QVERIFY(!loggedIn("1"));

        settle(10000);   // restored
        login("1", "10.1.0.11", 8000, "pw1");
        settle(10000);   // refuses logins from now on
        m_ctl->setImmediate(true);
        send(loginRequest(LogicCode::LoginDevice, "1", "10.1.0.11", 8000, "admin", "pw1"));
        got = settle();
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), -9996);
        m_ctl->setImmediate(false);

        settle(10000);   // 2 s latency
        // Takes back the refusal set at 40 s; otherwise the answer would show the latency but
        // still be a failed login.
        QVERIFY(m_ctl->setLoginResult(QStringLiteral("cam"), 1));
        send(loginRequest(LogicCode::LoginDevice, "1", "10.1.0.11", 8000, "admin", "pw1"));
        QVERIFY(settle(1999).isEmpty());
        QCOMPARE(settle(1).size(), 1);
    }

    void addedDeviceAnswers()
    {
        start();
        SimDeviceSpec d;
        d.key = QStringLiteral("extra");
        d.ip = QStringLiteral("10.1.0.50");
        d.port = 8000;
        d.password = QStringLiteral("pw");
        d.maker = 6;
        d.model = QStringLiteral("IPC-4CH");
        d.serial = QStringLiteral("SN-X");
        d.identity = QStringLiteral("id-x");
        // The user is left at its default, and the login below as admin is expected to work with
        // it.
        d.videoIn = 4;
        d.alarmIn = 1;
        QString error;
        QVERIFY(m_ctl->addDevice(d, &error));
        QVERIFY(!m_ctl->addDevice(d, &error));   // key and address taken
        login("30", "10.1.0.50", 8000, "pw");
        m_ctl->setImmediate(true);
        send(searchRequest(6));
        const QList<Received> got = settle();
        // The new device has maker 6 like onvif, so a search for 6 now finds two.
        QCOMPARE(intAt(got[0].msg, 28), 2);
    }

    void requestRecordIsCopiedNotKept()
    {
        start();
        m_ctl->setImmediate(true);
        auto *m = new LogicMessage(loginRequest(LogicCode::LoginDevice, "44", "10.1.0.11", 8000, "admin", "pw1"));
        QCOMPARE(m_mdl->sendRequest(m, 0), 0);
        // Overwritten before it is freed, so a back end that kept the pointer would read wrong
        // bytes here and not the old ones by luck.
        std::memset(static_cast<void *>(m), 0x5A, sizeof *m);   // the sender reuses its record
        delete m;                                              // and frees it
        const QList<Received> got = settle();
        QCOMPARE(got.size(), 1);
        QCOMPARE(intAt(got[0].msg, 8), 1);
        QCOMPARE(textAt(got[0].msg, 568), QByteArray("44"));
        const LogicMessage logged = m_ctl->requests(LogicCode::LoginDevice).value(0).message;
        QCOMPARE(textAt(logged, 56), QByteArray("10.1.0.11"));
        QCOMPARE(textAt(logged, 312), QByteArray("admin"));
        // textAt() stops at the NUL after the user name and could not show a password behind it,
        // so the whole field is searched.
        QVERIFY(!QByteArray(logged.text2, sizeof logged.text2).contains("pw1"));   // no password kept
    }

    void callbackMayCallBackIntoTheBackEnd()
    {
        start();
        m_ctl->setImmediate(true);
        std::atomic<int> state{-1};
        std::atomic<int> sent{-1};
        ILogicMdl *mdl = m_mdl;
        g_hook = [&](const LogicMessage *m) {
            // Only the first login answer is acted on. The message sent back below brings another
            // one, and without this test the two would go round for ever.
            if (intAt(*m, 0) != LogicCode::LoginDevice || sent != -1)
                return;
            // Would deadlock if the back end held its lock around the callback.
            int s = -1;
            mdl->getDeviceState("61", &s, nullptr, nullptr, nullptr, nullptr);
            state = s;
            sent = mdl->sendRequest(m, 0) == 0 ? 1 : 0;   // the answer itself, as a request
        };
        send(loginRequest(LogicCode::LoginDevice, "61", "10.1.0.11", 8000, "admin", "pw1"));
        QVERIFY(m_ctl->waitIdle());
        QTRY_COMPARE_WITH_TIMEOUT(sent.load(), 1, 30000);
        QCOMPARE(state.load(), 1);
        QVERIFY(m_ctl->waitIdle());
        // The first request and the answer that was sent back as one.
        QCOMPARE(m_ctl->requests(LogicCode::LoginDevice).size(), 2);
        g_hook = nullptr;
    }

    void stopWaitsForTheCallbackAndEndsThem()
    {
        start();
        login("1", "10.1.0.11", 8000, "pw1");
        m_ctl->setImmediate(true);
        std::atomic<bool> inside{false};
        std::atomic<bool> entered{false};
        std::atomic<bool> release{false};
        std::thread releaser;
        // Whatever happens below, the held callback is let go and the worker
        // joined before the locals the hook uses go away.
        auto finish = qScopeGuard([&] {
            release = true;
            m_mdl->stop();
            if (releaser.joinable())
                releaser.join();
        });
        g_hook = [&](const LogicMessage *) {
            // Holds only the first callback; later ones pass straight through.
            if (!entered.exchange(true)) {
                inside = true;
                // Held until stop() has begun, so stop() meets a running callback.
                while (!release)
                    std::this_thread::yield();
                inside = false;
            }
        };
        // Due 1 ms from now and then every 100 ms, so the next line starts the callback to be
        // held, and more alarms would follow if stop() did not end them.
        QVERIFY(m_ctl->scheduleAlarm(QStringLiteral("cam"), 3, 0, m_ctl->clockMs() + 1, 100));
        m_ctl->advanceClock(1);
        // Queued behind the held callback, so stop() also meets requests that are still waiting.
        for (int i = 0; i < 50; ++i)
            send(searchRequest(1));
        QTRY_VERIFY_WITH_TIMEOUT(inside, 30000);
        // The back end stays busy while the callback runs; only stop() ends
        // the wait, and then the callback may return.
        releaser = std::thread([this, &release] {
            m_ctl->waitIdle(10000);
            release = true;
        });
        // Called while the callback is held. The other thread releases it once its wait ends, and
        // stop() must not return before the callback has finished.
        m_mdl->stop();
        g_stopReturned = true;
        // Read before the join, at once after stop(). Read later, the callback could have ended in
        // the meantime and the check would show nothing.
        const bool stillInside = inside;
        releaser.join();
        QVERIFY(!stillInside);   // stop() returned only after the running callback
        // Alarms and answers that would fall due now are never delivered.
        m_ctl->advanceClock(1000);
        m_ctl->waitIdle();
        QCOMPARE(g_lateCallbacks.load(), 0);
        LogicMessage m = searchRequest(1);
        QCOMPARE(m_mdl->sendRequest(&m, 0), -1);
        // The 50 requests sent before are in the log; the one refused after stop() is not.
        QCOMPARE(m_ctl->requests(LogicCode::SearchOnlineDevices).size(), 50);
        m_mdl->stop();   // twice is harmless
    }

    void directCalls()
    {
        start();
        login("4", "10.1.0.11", 8000, "pw1");
        // Removes the login request, so the positions checked below count from the first direct
        // call.
        m_ctl->clearLog();
        int playing = -1, playback = -1, recording = -1, talking = -1;
        QCOMPARE(m_mdl->getChannelState("4", 2, 1, &playing, &playback, &recording, &talking), 0);
        QCOMPARE(playing + playback + recording + talking, 0);
        // Output pointers may be null when the caller has no use for the values.
        QVERIFY(m_mdl->getChannelState("4", 2, 0, nullptr, nullptr, nullptr, nullptr) == 0);
        int a = -1, b = -1, kind = -1, ch = -1, f = -1, g = -1;
        char idText[64];
        // Filled with a letter, so an empty text afterwards proves that the call wrote the
        // terminator.
        std::memset(idText, 'x', sizeof idText);
        m_mdl->getSoundState(&a, &b, &kind, idText, &ch, &f, &g);
        QCOMPARE(kind, 0);
        QCOMPARE(idText[0], '\0');
        int out[5] = {-1, -1, -1, -1, -1};
        m_mdl->getDeviceState("4", &out[0], &out[1], &out[2], &out[3], &out[4]);
        QCOMPARE(out[0], 1);
        // A null id is accepted and reads as not logged in; the 1 left from the call before has to
        // be overwritten.
        m_mdl->getDeviceState(nullptr, &out[0], nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(out[0], 0);
        unsigned char user[LOGICMDL_SUBSTATION_USER_SIZE] = {};
        std::memcpy(user + 20, "secret", 6);
        m_mdl->setSubStationUser("3", user);

        const QList<SimLogEntry> log = m_ctl->log();
        // Two channel states, one sound state, two device states and the user record. That puts
        // the first device state at index 3 and the user record at 5.
        QCOMPARE(log.size(), 6);
        QCOMPARE(log[0].kind, SimLogEntry::DirectCall);
        QCOMPARE(log[0].call, QStringLiteral("getChannelState"));
        QCOMPARE(log[0].deviceId, QStringLiteral("4"));
        QCOMPARE(log[0].args, (QStringList{"2", "1"}));
        QCOMPARE(log[3].call, QStringLiteral("getDeviceState"));
        QCOMPARE(log[5].call, QStringLiteral("setSubStationUser"));
        // The call is logged, but the text placed in the user record must not appear among its
        // arguments.
        QVERIFY(!log[5].args.join(' ').contains(QStringLiteral("secret")));
    }
};

// A core application is enough, as nothing here opens a window; it also supplies the program
// directory that initTestCase() asks for.
QTEST_GUILESS_MAIN(TestSimLogicMdl)
#include "tst_SimLogicMdl.moc"
