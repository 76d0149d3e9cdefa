/*
 * Tests how simulated camera heads turn, zoom, scan and remember positions, first by handing
 * requests straight to a SimPtzFamily and then through the loaded back end. In the direct tests
 * request() builds the message, the manual context supplies session, clock and answers, and
 * position() gives the state of the head at a chosen time. A movement lasts from the clock value
 * at its press to the one at its release, so the lines that set ctx.now must stay between the two.
 * The back end test collects its answers through a callback into a list guarded by a mutex.
 */
#include "LogicMdlLibrary.h"
#include "LogicMdlCodes.h"
#include "SimContext.h"
#include "SimManualContext.h"
#include "SimControl.h"
#include "SimPtzFamily.h"
#include "SimSite.h"
#include "SimSiteSpec.h"

#include <QtTest>

#include <cstring>
#include <map>

namespace {

// Guards g_answers, since the callback may run on a thread of the back end while the test reads
// the list.
QMutex g_mutex;
QList<LogicMessage> g_answers;

// The message is copied before the lock is taken, so the mutex is held only for the append.
void onAnswer(const LogicMessage *m, int)
{
    LogicMessage copy;
    LogicMessage::copy(copy, *m);
    QMutexLocker lock(&g_mutex);
    g_answers << copy;
}

// Copying and clearing happen under one lock, so an answer that arrives meanwhile lands in the
// next batch and is not lost.
QList<LogicMessage> takeAnswers()
{
    QMutexLocker lock(&g_mutex);
    QList<LogicMessage> out = g_answers;
    g_answers.clear();
    return out;
}

using ManualContext = SimManualContext;

// Two channels make channel 3 the first invalid one, and the latency of 100 ms decides when
// answers fall due. The site starts without a session, so each test opens its own.
SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("dome");
    d.ip = QStringLiteral("10.0.0.5");
    d.videoIn = 2;
    d.latencyMs = 100;
    desc.devices << d;
    return desc;
}

// Takes the channel counted from 1, as position() does, and stores it counted from 0: channel 1
// becomes value2 = 0. As value2 is taken by the channel, the numbers after v1 go to value3, value4
// and wide1.
LogicMessage request(int code, const char *id, int channelFrom1, int v1 = 0, int v3 = 0,
                     int v4 = 0, qint64 wide1 = 0, const QByteArray &text2 = QByteArray())
{
    LogicMessage m;
    m.code = code;
    m.value1 = v1;
    m.value2 = channelFrom1 - 1;
    m.value3 = v3;
    m.value4 = v4;
    m.wide1 = wide1;
    qstrncpy(m.text1, id, sizeof m.text1);
    // Copies by length, so zero bytes inside text2 survive, and stops one byte short of the
    // field's size.
    std::memcpy(m.text2, text2.constData(), size_t(qMin(text2.size(), int(sizeof m.text2) - 1)));
    return m;
}

}  // namespace

class TestSimPtzFamily : public QObject
{
    Q_OBJECT

private slots:
    void directionMovesWhileHeld()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("dome"));
        SimPtzFamily ptz;
        // Right at speed 3: press (0) starts, release (1) stops.
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 4, 3, 0), 0, ctx);
        ctx.now = 2000;
        const double moved = ptz.position("7", 1, 2000).pan;
        // The press was at 0 and the clock now stands at 2000 ms, so the head has turned for two
        // seconds at the rate of speed 3.
        QCOMPARE(moved, 2 * SimPtzFamily::turnRate(3));
        QCOMPARE(ptz.position("7", 1, 2000).direction, 4);
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 4, 3, 1), 0, ctx);
        // Asking for a time 7 seconds after the release must give the same pan, which shows that
        // the release ended the movement.
        QCOMPARE(ptz.position("7", 1, 9000).pan, moved);
        QCOMPARE(ptz.position("7", 1, 9000).direction, 0);
        // The other channel did not move.
        QCOMPARE(ptz.position("7", 2, 9000).pan, 0.0);

        // Both requests are answered after the device's latency, result 0.
        ctx.now = 2100;
        // The press at 0 was due at 100 and the release at 2000 is due at exactly 2100, so both
        // answers come out here.
        const QList<LogicMessage> got = ctx.take();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[1].code, LogicCode::PtzDirection);
        QCOMPARE(got[1].value1, 0);
        QCOMPARE(got[1].value2, 0);
        QCOMPARE(QByteArray(got[1].text1), QByteArray("7"));
    }

    void refusedWithoutLogin()
    {
        ManualContext ctx(site());
        SimPtzFamily ptz;
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 1, 5, 0), 0, ctx);
        ptz.handle(request(LogicCode::PtzLens, "7", 1, 1, 1, 5, 0), 0, ctx);
        ctx.site().openSession("7", QStringLiteral("dome"));
        // The session is open by now, so this request is refused for its channel alone. The two
        // before it were refused for the missing login.
        ptz.handle(request(LogicCode::PtzDirection, "7", 3, 1, 5, 0), 0, ctx);   // no channel 3
        ctx.now = 1000;
        const QList<LogicMessage> got = ctx.take();
        QCOMPARE(got.size(), 3);
        for (const LogicMessage &m : got)
            QCOMPARE(m.value1, -1);
        // A refused press must not start a movement either, even though the clock has run on for a
        // second.
        QCOMPARE(ptz.position("7", 1, 1000).tilt, 0.0);
    }

    void zoomLensAndPresets()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("dome"));
        SimPtzFamily ptz;
        // Lens requests carry start (0) and stop (1) in wide1, whereas direction requests carry
        // them in value4.
        ptz.handle(request(LogicCode::PtzLens, "7", 1, 1, 1, 5, 0), 0, ctx);   // zoom plus, start
        ctx.now = 1000;
        ptz.handle(request(LogicCode::PtzLens, "7", 1, 1, 1, 5, 1), 0, ctx);   // stop
        const double zoom = ptz.position("7", 1, 5000).zoom;
        QVERIFY(zoom > 1.0);
        // Code 22 stores the present position under the number in value3, here 4, and code 21
        // further down sends the head back to it. The preset is stored before the head tilts, so
        // the recall must bring tilt back to 0 and keep the zoom.
        ptz.handle(request(LogicCode::PtzPreset, "7", 1, 22, 4, 0, 0, "door"), 0, ctx);
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 2, 8, 0), 0, ctx);      // down
        ctx.now = 2000;
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 2, 8, 1), 0, ctx);
        QVERIFY(ptz.position("7", 1, 2000).tilt > 0);
        ptz.handle(request(LogicCode::PtzPreset, "7", 1, 21, 4), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 2000).tilt, 0.0);
        QCOMPARE(ptz.position("7", 1, 2000).zoom, zoom);
        QCOMPARE(ptz.presetsOf("7", 1), QList<int>{4});
        // An unknown preset leaves the head where it is.
        ptz.handle(request(LogicCode::PtzPreset, "7", 1, 21, 9), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 2000).zoom, zoom);
    }

    void position3d()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("dome"));
        SimPtzFamily ptz;
        // A rectangle right of the middle, a quarter of the picture: zoom in by 2.
        ptz.handle(request(LogicCode::PtzPosition3D, "7", 1, 4, 8192, 0), 0, ctx);
        // The position is read at time 0, the time of the request, so 3D positioning jumps to its
        // target instead of turning there over time.
        const SimPtzPosition p = ptz.position("7", 1, 0);
        QCOMPARE(p.pan, 30.0);
        QCOMPARE(p.zoom, 2.0);
        // A negative value1 zooms out, taking the factor from 2 back to 1.
        ptz.handle(request(LogicCode::PtzPosition3D, "7", 1, -4, 0, 0), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 0).zoom, 1.0);
        QVERIFY(ctx.take().isEmpty());
    }

    void lineScanAndTracks()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("dome"));
        SimPtzFamily ptz;
        // Code 51 marks one end of the scan, 52 the other, and 53 starts it with value3 = 0 and
        // stops it with 1. The direction request in between moves the head from 0 to 60 degrees,
        // which become the two ends.
        ptz.handle(request(LogicCode::PtzLineScan, "7", 1, 51), 0, ctx);
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 4, 1, 0), 0, ctx);
        ctx.now = 5000;   // 60 degrees at speed 1
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 4, 1, 1), 0, ctx);
        ptz.handle(request(LogicCode::PtzLineScan, "7", 1, 52), 0, ctx);
        ptz.handle(request(LogicCode::PtzLineScan, "7", 1, 53, 0), 0, ctx);
        QVERIFY(ptz.position("7", 1, 6000).scanning);
        // The clock still stands at 5000, and position() looks ahead to 7000, two seconds into the
        // scan. The head must then be strictly between the two ends.
        const double pan = ptz.position("7", 1, 7000).pan;
        QVERIFY(pan > 0 && pan < 60.0);
        ptz.handle(request(LogicCode::PtzLineScan, "7", 1, 53, 1), 0, ctx);
        QVERIFY(!ptz.position("7", 1, 9000).scanning);

        // Track 3 recorded from where the scan stopped to 20 degrees down.
        ctx.now = 10000;
        // Code 61 records a track, with value3 = 0 to begin and 1 to finish, and the track number
        // in value4.
        ptz.handle(request(LogicCode::PtzTrack, "7", 1, 61, 0, 3, 0, "locus 1"), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 10000).recordingTrack, 3);
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 2, 1, 0), 0, ctx);
        // Speed 1 turns 12 degrees a second, as the 60 degrees in 5 seconds above show, so 20
        // degrees take about 1667 ms.
        ctx.now = 11667;
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 2, 1, 1), 0, ctx);
        ptz.handle(request(LogicCode::PtzTrack, "7", 1, 61, 1, 3, 0, "locus 1"), 0, ctx);
        QCOMPARE(ptz.tracksOf("7", 1), QList<int>{3});
        ptz.handle(request(LogicCode::PtzTrack, "7", 1, 62, 0, 3), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 11667).runningTrack, 3);
        QVERIFY(ptz.position("7", 1, 12500).tilt > 0);
        // Code 63 deletes the track while it is running, which must also end the run, so
        // runningTrack goes back to 0.
        ptz.handle(request(LogicCode::PtzTrack, "7", 1, 63, 0, 3), 0, ctx);
        QVERIFY(ptz.tracksOf("7", 1).isEmpty());
        QCOMPARE(ptz.position("7", 1, 13000).runningTrack, 0);
    }

    // The family answers inside the loaded back end.
    void throughTheBackEnd()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("ptz.site"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("device dome encoder ip=10.0.0.5 channels=2 user=admin password=pw latency=100ms\n");
        f.close();
        // Both variables are set before the library is resolved and the back end created. The
        // second points to the folder of the test program, where the library is looked for.
        qputenv("VMS_SIM_SITE", QFile::encodeName(f.fileName()));
        qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
        LogicMdlEntryPoints ep;
        QString error;
        QVERIFY2(LogicMdlLibrary::resolve(&ep, &error), qPrintable(error));
        ep.init();
        ILogicMdl *mdl = ep.create();
        QVERIFY(mdl);
        mdl->setMessageCallback(onAnswer, 0);
        SimControl *ctl = SimControl::of(mdl);
        // With the manual clock and immediate answers the test does not depend on real time, and
        // waitIdle() replaces waiting for the 100 ms of latency.
        ctl->setManualClock(true);
        ctl->setImmediate(true);

        LogicMessage login;
        login.code = LogicCode::LoginDevice;
        login.value1 = 1;
        login.value2 = 8000;
        qstrncpy(login.text1, "10.0.0.5", sizeof login.text1);
        std::memcpy(login.text2, "admin\0pw", 8);
        qstrncpy(login.text3, "5", sizeof login.text3);
        QCOMPARE(mdl->sendRequest(&login, 0), 0);
        QVERIFY(ctl->waitIdle());
        // Removes the login's answer, so that the single answer counted below is that of the
        // press.
        takeAnswers();

        const LogicMessage press = request(LogicCode::PtzDirection, "5", 2, 3, 4, 0);
        QCOMPARE(mdl->sendRequest(&press, 0), 0);
        QVERIFY(ctl->waitIdle());
        const QList<LogicMessage> got = takeAnswers();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, LogicCode::PtzDirection);
        QCOMPARE(got[0].value1, 0);
        QCOMPARE(got[0].value2, 1);
        SimPtzPosition p;
        // Reads the state through the static function, because the family itself is created inside
        // the back end and the test has no pointer to it.
        QVERIFY(SimPtzFamily::currentPosition("5", 2, &p));
        QCOMPARE(p.direction, 3);

        mdl->stop();
        ep.destroy(mdl);
        ep.uninit();
        qunsetenv("VMS_SIM_SITE");
    }

    // The test picture names the preset a head was sent to until it moves.
    void presetShownUntilTheHeadMoves_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("v3");
        QTest::addColumn<int>("v4");
        // The preset still shown after the request, starting from 4. Whatever changes the view
        // clears it to 0, while focusing or storing another preset keeps it.
        QTest::addColumn<int>("preset");
        QTest::newRow("turning") << LogicCode::PtzDirection << 4 << 3 << 0 << 0;
        QTest::newRow("zooming") << LogicCode::PtzLens << 1 << 1 << 5 << 0;
        QTest::newRow("3D positioning") << LogicCode::PtzPosition3D << 1 << 8192 << 0 << 0;
        // Differs from the zooming row only in value3, which selects focus (2) instead of zoom
        // (1).
        QTest::newRow("focus") << LogicCode::PtzLens << 1 << 2 << 5 << 4;
        QTest::newRow("storing another") << LogicCode::PtzPreset << 22 << 5 << 0 << 4;
    }

    void presetShownUntilTheHeadMoves()
    {
        QFETCH(int, code);
        QFETCH(int, v1);
        QFETCH(int, v3);
        QFETCH(int, v4);
        QFETCH(int, preset);
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("dome"));
        SimPtzFamily ptz;
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 4, 3, 0), 0, ctx);
        ctx.now = 1000;
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 4, 3, 1), 0, ctx);
        ptz.handle(request(LogicCode::PtzPreset, "7", 1, 22, 4), 0, ctx);
        // Storing a preset does not count as having been sent to it, so none is shown yet.
        QCOMPARE(ptz.position("7", 1, 1000).preset, 0);
        ptz.handle(request(LogicCode::PtzDirection, "7", 1, 3, 3, 0), 0, ctx);
        ctx.now = 2000;
        // The head is still turning from the press at 1000 when the recall comes. It must land on
        // the stored pan, one second's turn at speed 3, whatever the movement had added since.
        ptz.handle(request(LogicCode::PtzPreset, "7", 1, 21, 4), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 2000).preset, 4);
        QCOMPARE(ptz.position("7", 1, 2000).pan, SimPtzFamily::turnRate(3));
        ptz.handle(request(code, "7", 1, v1, v3, v4), 0, ctx);
        QCOMPARE(ptz.position("7", 1, 2000).preset, preset);
    }

    void currentPositionOfLatestFamily()
    {
        ManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("dome"));
        SimPtzPosition p;
        {
            // The inner block limits the life of the family: currentPosition() fails before its
            // first request, works after it, and fails again once the family is gone.
            SimPtzFamily ptz;
            QVERIFY(!SimPtzFamily::currentPosition("7", 1, &p));
            ptz.handle(request(LogicCode::PtzPosition3D, "7", 1, 1, 8192, 0), 0, ctx);
            QVERIFY(SimPtzFamily::currentPosition("7", 1, &p));
            QCOMPARE(p.pan, 30.0);
        }
        QVERIFY(!SimPtzFamily::currentPosition("7", 1, &p));
    }
};

// No window is needed, but applicationDirPath() requires an application object, which this macro
// creates.
QTEST_GUILESS_MAIN(TestSimPtzFamily)
#include "tst_SimPtzFamily.moc"
