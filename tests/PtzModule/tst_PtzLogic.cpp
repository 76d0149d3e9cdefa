/*
 * Exercises the pan-tilt logic without any widget: a test builds a controller, runner, editor or
 * book on the shared FakePtzPort, makes the calls an operator's clicks would lead to, and compares
 * what the port recorded. Requests and messages accumulate in the port until take() or
 * takeMessages() empties them, so the order of those calls decides which indexes a later check
 * sees. Presets, cruise paths and tracks go through SQL stores opened without a path, and init()
 * therefore enters a fresh temporary directory before a test runs. Cruise tests replace real time
 * with a manual clock, and two tests use CCommonPtzPort to check the real port's side.
 */
#include "BridgeTestSupport.h"
#include "FakePtzPort.h"
#include "LogicMdlCodes.h"

#include "CCommonPtzPort.h"
#include "CruiseGuard.h"
#include "CruisePathEditor.h"
#include "CruiseRunner.h"
#include "LineScanControl.h"
#include "PageRegistry.h"
#include "PresetBook.h"
#include "PtzPadController.h"
#include "PtzPadSettings.h"
#include "PtzPages.h"
#include "SqlPresetDatabase.h"
#include "SqlPtzDatabase.h"
#include "TrackBook.h"

#include <QtTest>

namespace {

const int kDev = 12;
const int kCh = 3;
// Same formula as channelId in addPath(): 12 * 10000 + 3 * 10 + 1 gives 120031. Device and channel
// can be read back from it only while the channel stays below 1000.
const int kKey = kDev * 10000 + kCh * 10 + 1;

struct Guard : CruiseGuard
{
    int cruisingPath = 0;
    QList<int> dropped;
    bool isShownPathCruising(int *path) const override
    {
        *path = cruisingPath;
        // Path numbers start at 1, so 0 means that nothing cruises. The out parameter is written
        // in both cases.
        return cruisingPath > 0;
    }
    void dropPreset(int number) override { dropped << number; }
};

// Adds a cruise path row and its points (times in seconds) to the store.
int addPath(int path, int device, int channel, const QList<int> &times, int firstPreset = 1)
{
    // Returns the id of the new path row, which is not the path number passed in, or 0 when the
    // store cannot be opened. Callers that pass several paths get them in one store, in call
    // order.
    SqlPresetDatabase store;
    if (!store.open())
        return 0;
    CruisePathDBInfo p;
    p.pathId = store.getMaxCruisePathId() + 1;
    // The path number is kept as the text of the name, while pathId is only the row's key. Path 5
    // added first to an empty store is therefore the row named "5" with id 1.
    p.name = QString::number(path);
    p.myDevice = device;
    p.waynum = channel;
    p.channelId = device * 10000 + channel * 10 + 1;
    store.addCruisePath(p);
    // The highest id is read again for each point, after the previous one was stored, so the ids
    // rise in the order of the times. That is also the order in which the cruise visits the
    // points.
    for (int i = 0; i < times.size(); ++i) {
        PRESETPOINTBIND b;
        b.presetPointId = store.getMaxPresetPointBindId() + 1;
        b.name = QStringLiteral("p%1").arg(firstPreset + i);
        b.myDevice = device;
        b.waynum = channel;
        // Points refer to the row id and not to the path number; binding them to the number would
        // attach them to the wrong path as soon as the two differ.
        b.myPath = p.pathId;
        b.myTime = times[i];
        b.mySpeed = 30;
        // With firstPreset 4 and two times, the points use presets 4 and 5 and are named "p4" and
        // "p5", so a test can tell from the number sent which path is running.
        b.myPresetPointId = firstPreset + i;
        store.addPresetPointBind(b);
    }
    store.close();
    return p.pathId;
}

// Keeps the preset numbers of the go-to requests, command 21, in sending order. Storing a preset
// uses the same code with command 22 and is filtered out here.
QList<int> presetsSent(const QList<SentRequest> &sent)
{
    QList<int> out;
    for (const SentRequest &r : sent)
        if (r.code == LogicCode::PtzPreset && r.command == 21)
            out << r.value;
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each of them and
// around each row of a _data function. The port is a member shared by the tests, so init() has to
// reset it.
class TestPtzLogic : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    FakePtzPort m_port;

    // Creates the preset and cruise tables in the current directory's store. Passing false leaves
    // them out, which makes later writes fail on purpose. A failing QVERIFY in here leaves only
    // this helper, not the calling test.
    void createStores(bool withTables = true)
    {
        if (!withTables)
            return;
        SqlPresetDatabase presets;
        QVERIFY(presets.open());
        presets.createTables();
        presets.close();
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // Has to come before the first store is opened, or the test would read and write a
        // database left in some other directory.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_port.reset();
        PtzPort::setInstance(&m_port);
        // The 3D positioning flag is static in the controller and outlives a single pad, so a test
        // that leaves it on would turn the next test's checks round.
        PtzPadController::reset3dPositioning();
    }

    void cleanup()
    {
        // The port is a member of this object, so the global pointer to it is withdrawn between
        // tests.
        PtzPort::setInstance(nullptr);
        // Leaves the temporary directory before deleting it: some platforms refuse to remove a
        // directory that is a process's current one.
        QDir::setCurrent(QDir::tempPath());
        delete m_dir;
        m_dir = nullptr;
    }

    // ---- Pad ------------------------------------------------------------

    void pressAndReleasePair_data()
    {
        // Selects what happens between press and release, numbered as in the if chain of the test.
        // The expected requests are the same for the four rows.
        QTest::addColumn<int>("between");
        QTest::newRow("nothing happens") << 0;
        QTest::newRow("channel stops playing") << 1;
        QTest::newRow("another window selected") << 2;
        QTest::newRow("step moved") << 3;
    }

    void pressAndReleasePair()
    {
        QFETCH(int, between);
        PtzPadController pad(&m_port);
        pad.setMonitor(2);
        pad.setChannel(kDev, kCh);
        m_port.setPlaying(kDev, kCh, true);
        // State 0 is the press and 1 the release. The press is sent because the channel is marked
        // as playing; its camera and speed are held for the matching release.
        QVERIFY(pad.directionButton(PtzPadController::LeftUp, 0));
        QVERIFY(pad.lensButton(PtzPadController::Focus, PtzPadController::Minus, 0));
        if (between == 1)
            m_port.setPlaying(kDev, kCh, false);
        if (between == 2)
            pad.setChannel(99, 1);
        // The new step must not reach the pending stops: the press went out with the initial step
        // 5, and the stop checked below still carries 5 and not 8.
        if (between == 3)
            pad.setStep(8);
        QVERIFY(pad.directionButton(PtzPadController::LeftUp, 1));
        QVERIFY(pad.lensButton(PtzPadController::Focus, PtzPadController::Minus, 1));
        const QList<SentRequest> s = m_port.take();
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[0].code, LogicCode::PtzDirection);
        // LeftUp travels as direction command 5. For the lens, item 2 is Focus and command 2 is
        // Minus, so both numbers are 2 here for different reasons.
        QCOMPARE(s[0].command, 5);
        QCOMPARE(s[0].speed, 5);
        QCOMPARE(s[0].stop, 0);
        QCOMPARE(s[1].code, LogicCode::PtzLens);
        QCOMPARE(s[1].item, 2);
        QCOMPARE(s[1].command, 2);
        QCOMPARE(s[1].speed, 5);
        QCOMPARE(s[1].stop, 0);
        // Each stop goes to the camera and with the speed of its press.
        QCOMPARE(s[2].code, LogicCode::PtzDirection);
        QCOMPARE(s[2].device, kDev);
        QCOMPARE(s[2].channel, kCh);
        QCOMPARE(s[2].speed, 5);
        QCOMPARE(s[2].stop, 1);
        QCOMPARE(s[3].code, LogicCode::PtzLens);
        QCOMPARE(s[3].device, kDev);
        QCOMPARE(s[3].stop, 1);
        // Both holds were released. One left over would send another stop when the pad is
        // destroyed, as heldPressStoppedWhenPadGoes() shows.
        QCOMPARE(pad.heldCount(), 0);
    }

    void aSecondPressBeforeTheReleaseStopsTheFirst_data()
    {
        QTest::addColumn<bool>("lens");
        QTest::addColumn<bool>("otherCamera");
        QTest::newRow("direction, same camera") << false << false;
        QTest::newRow("direction, another camera selected between") << false << true;
        QTest::newRow("lens, same camera") << true << false;
        QTest::newRow("lens, another camera selected between") << true << true;
    }

    // A press whose release was lost (the pointer left the button) and a
    // second press: the first hold is stopped, so after the one release
    // nothing is left turning.
    void aSecondPressBeforeTheReleaseStopsTheFirst()
    {
        QFETCH(bool, lens);
        QFETCH(bool, otherCamera);
        PtzPadController pad(&m_port);
        pad.setChannel(kDev, kCh);
        m_port.setPlaying(kDev, kCh, true);
        m_port.setPlaying(kDev + 1, kCh, true);
        // Lets one test body drive either kind of button, so direction and lens holds are checked
        // against the same sequence.
        auto press = [&](int state) {
            return lens ? pad.lensButton(PtzPadController::Zoom, PtzPadController::Plus, state)
                        : pad.directionButton(PtzPadController::Up, state);
        };
        QVERIFY(press(0));
        if (otherCamera)
            pad.setChannel(kDev + 1, kCh);
        QVERIFY(press(0));
        // Still one hold and not two: the second press replaced the first, whose stop was sent
        // before the new start.
        QCOMPARE(pad.heldCount(), 1);
        QVERIFY(press(1));
        QCOMPARE(pad.heldCount(), 0);
        // With nothing held, a further release is refused and sends nothing, which the count of
        // four requests below confirms.
        QVERIFY(!press(1));
        const QList<SentRequest> s = m_port.take();
        QCOMPARE(s.size(), 4);
        const int second = otherCamera ? kDev + 1 : kDev;
        // Pairs of device and stop flag in sending order. With another camera selected between the
        // presses this is (12, 0), (12, 1), (13, 0), (13, 1): the first stop still goes to the
        // camera that was started.
        const QList<QPair<int, int>> expected = {{kDev, 0}, {kDev, 1}, {second, 0}, {second, 1}};
        for (int i = 0; i < s.size(); ++i) {
            QCOMPARE(s[i].code, lens ? LogicCode::PtzLens : LogicCode::PtzDirection);
            QCOMPARE(qMakePair(s[i].device, s[i].stop), expected[i]);
        }
    }

    void pressOfIdleChannelSendsNothing()
    {
        PtzPadController pad(&m_port);
        pad.setChannel(kDev, kCh);
        QVERIFY(!pad.directionButton(PtzPadController::Up, 0));
        m_port.setPlaying(kDev, kCh, true);   // plays by the release: still no lone stop
        // A release depends on a held press, not on whether the channel plays now. The refused
        // press left no hold, so there is nothing to stop.
        QVERIFY(!pad.directionButton(PtzPadController::Up, 1));
        QVERIFY(m_port.take().isEmpty());
    }

    void heldPressStoppedWhenPadGoes()
    {
        // The inner block destroys the pad while Right, command 4, is still held. The stop must
        // then come from the pad's destruction, or the camera would go on turning.
        m_port.setPlaying(kDev, kCh, true);
        {
            PtzPadController pad(&m_port);
            pad.setChannel(kDev, kCh);
            pad.directionButton(PtzPadController::Right, 0);
        }
        const QList<SentRequest> s = m_port.take();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[1].command, 4);
        QCOMPARE(s[1].stop, 1);
    }

    // What the pad sets through the program's port, the live view reads from
    // the settings the PTZ pages registered: speeds of monitors 1 to 4 only.
    void padSettingsReachTheLiveView_data()
    {
        QTest::addColumn<int>("monitor");
        // fresh is the speed read before any write, kept the speed after writing 7. For monitors 1
        // to 4 that is 4 and then 7; outside the range the read gives 1 and the write changes
        // nothing.
        QTest::addColumn<int>("fresh");
        QTest::addColumn<int>("kept");
        QTest::newRow("first monitor") << 1 << 4 << 7;
        QTest::newRow("last monitor") << 4 << 4 << 7;
        QTest::newRow("no monitor") << 0 << 1 << 1;
        QTest::newRow("beyond the monitors") << 5 << 1 << 1;
    }

    void padSettingsReachTheLiveView()
    {
        QFETCH(int, monitor);
        QFETCH(int, fresh);
        QFETCH(int, kept);
        PageRegistry &registry = PageRegistry::instance();
        // The registry is one instance for the whole process, so it is emptied before registering
        // and again at the end to keep rows independent of each other.
        registry.clear();
        PtzPages::registerWith(registry);
        PtzPadSettings *live = registry.ptzPadSettings();
        QVERIFY(live);
        CCommonPtzPort port;
        QCOMPARE(port.ptzSpeed(monitor), fresh);
        port.setPtzSpeed(monitor, 7);
        QCOMPARE(live->speed(monitor), kept);
        // Looks at a monitor other than the one written: its speed must still be 4, which shows
        // that the write touched one monitor only.
        QCOMPARE(live->speed(monitor == 2 ? 3 : 2), 4);
        QSignalSpy sit(live, &PtzPadSettings::positioningChanged);
        port.set3dPositioning(true);
        port.set3dPositioning(false);
        QCOMPARE(sit.count(), 2);
        QCOMPARE(sit[0][0].toBool(), true);
        QVERIFY(!live->positioning());
        registry.clear();
    }

    // The bridge's port passes each broadcast answer on as the live family's view.
    void bridgePortAnswersAsLiveViews()
    {
        BridgeUnderTest bridge;
        CCommonPtzPort port;
        QList<QPair<int, int>> stopped;
        // Declared after the list, so it is destroyed first. That ends the connection before the
        // list captured by reference goes away.
        QObject context;
        QObject::connect(&port, &PtzPort::answered, &context, [&stopped](const LiveNoticeView &view) {
            if (view.code() == LogicCode::StopRealPlay)
                stopped << qMakePair(view.deviceId(), view.channel());
        });
        // The back end counts channels from 0, the view from 1.
        bridge.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::StopRealPlay, 0, kCh - 1, 0, 77,
                                                     QByteArray::number(kDev)));
        // The answer is checked only after the bridge has been drained. The channel passed in as
        // kCh - 1, here 2, must arrive in the view as 3.
        bridge.drain();
        QCOMPARE(stopped, (QList<QPair<int, int>>{{kDev, kCh}}));
    }

    void speedPerMonitor()
    {
        PtzPadController one(&m_port), three(&m_port);
        one.setMonitor(1);
        three.setMonitor(3);
        three.setChannel(kDev, kCh);
        m_port.setPlaying(kDev, kCh, true);
        // The initial step is not stored: the pages keep 4.
        QCOMPARE(m_port.ptzSpeed(3), 4);
        // A step set by the operator is written through the port for this pad's monitor, 3, while
        // monitor 1 keeps its 4.
        three.setStep(7);
        QCOMPARE(m_port.ptzSpeed(3), 7);
        QCOMPARE(m_port.ptzSpeed(1), 4);
        three.directionButton(PtzPadController::Down, 0);
        QCOMPARE(m_port.take().value(0).speed, 7);
        three.directionButton(PtzPadController::Down, 1);
        three.setStep(0);
        three.directionButton(PtzPadController::Down, 0);
        // Index 0 is the release of the earlier press, since take() had emptied the list before
        // it; index 1 is the new press. Step 0 is a valid speed and must not be replaced by a
        // default.
        QCOMPARE(m_port.take().value(1).speed, 0);
        three.directionButton(PtzPadController::Down, 1);
    }

    void sitFlipsOnReleaseForAllPads()
    {
        PtzPadController a(&m_port), b(&m_port);
        // Unlike the direction buttons, this one does nothing on the press and returns false; the
        // change happens on the release.
        QVERIFY(!a.sitButton(0));
        QVERIFY(!PtzPadController::is3dPositioning());
        QVERIFY(a.sitButton(1));
        QVERIFY(PtzPadController::is3dPositioning());
        // The second pad switches off what the first switched on, because the flag is shared. The
        // port is told of both changes, in that order.
        QVERIFY(b.sitButton(1));
        QVERIFY(!PtzPadController::is3dPositioning());
        QCOMPARE(m_port.sit, (QList<bool>{true, false}));
    }

    // ---- Cruise runner ----------------------------------------------------

    void cruiseTiming()
    {
        createStores();
        // A stored 0 and an out-of-range 200 are read back as 5 and 99.
        addPath(2, kDev, kCh, {10, 0, 200}, 1);
        // Time moves only through advance(), in milliseconds, so limits can be tested to the
        // millisecond. The clock is declared outside the block and outlives the runner.
        ManualTimerSource clock;
        {
            CruiseRunner runner(&clock, &m_port);
            QVERIFY(runner.toggle(kKey, kDev, kCh, 2));
            QVERIFY(runner.isCruising(kKey, 2));
            QCOMPARE(runner.runningPath(kKey), 2);
            // The first preset goes out one second after the start, not at once: nothing at 999
            // ms, preset 1 at 1000 ms.
            clock.advance(999);
            QVERIFY(m_port.take().isEmpty());
            clock.advance(1);
            QCOMPARE(presetsSent(m_port.take()), QList<int>{1});
            // A dwell runs from the sending of its own point. Point 1 has 10 s, so preset 2
            // follows after 9999 + 1 ms; point 2 reads back as 5 s, so preset 3 follows 5000 ms
            // later.
            clock.advance(9999);
            QVERIFY(m_port.take().isEmpty());
            clock.advance(1);
            QCOMPARE(presetsSent(m_port.take()), QList<int>{2});
            clock.advance(5000);
            QCOMPARE(presetsSent(m_port.take()), QList<int>{3});
            // The stored 200 counts as 99 s. After 98999 + 1 ms the path wraps round and preset 1
            // is sent again.
            clock.advance(98999);
            QVERIFY(m_port.take().isEmpty());
            clock.advance(1);
            const QList<SentRequest> s = m_port.take();
            QCOMPARE(presetsSent(s), QList<int>{1});
            QCOMPARE(s[0].device, kDev);
            QCOMPARE(s[0].channel, kCh);
            QCOMPARE(s[0].name, QStringLiteral("p1"));
            // The running list is rotated as it is used: its head is the point that comes next.
            // Preset 1 was just sent, so preset 2 stands first.
            QCOMPARE(runner.runningPoints(kKey).first().myPresetPointId, 2);
            clock.forget();
        }
    }

    void cruiseStopRules()
    {
        createStores();
        addPath(5, kDev, kCh, {6});
        // Presets 4 and 5 belong to this path and preset 1 to path 5, so the numbers sent later
        // show which path runs.
        addPath(2, kDev, kCh, {7, 8}, 4);
        ManualTimerSource clock;
        CruiseRunner runner(&clock, &m_port);
        // Key 0 never starts.
        QVERIFY(!runner.toggle(0, 0, 0, 5));
        QVERIFY(runner.toggle(kKey, kDev, kCh, 5));
        // Another path of the same channel is refused, naming the one that cruises.
        QVERIFY(!runner.toggle(kKey, kDev, kCh, 2));
        QCOMPARE(m_port.takeMessages(), QStringList{"The path 5 is cruising!"});
        // A path without points.
        QVERIFY(!runner.toggle(kKey + 10, kDev, kCh + 1, 1));
        // The refusal reaches the operator as a message. The key used here, kKey + 10, is that of
        // channel 4, for which no path was stored.
        QCOMPARE(m_port.messages.value(0).second, QStringLiteral("Preset point blank"));
        m_port.takeMessages();
        clock.advance(1000);
        QCOMPARE(presetsSent(m_port.take()), QList<int>{1});
        // Live video of another channel stopping changes nothing.
        QVERIFY(!runner.liveStopped(kDev, kCh + 1));
        QVERIFY(runner.isCruising(kKey, 5));
        // Nor does the previous device's channel 1000 + kCh, whose key would be this one.
        QVERIFY(!runner.liveStopped(kDev - 1, kCh + 1000));
        // The previous device gives 11 * 10000 + 1003 * 10 + 1 = 120031, equal to kKey. The runner
        // therefore has to compare device and channel themselves, not a key computed from them.
        QVERIFY(runner.isCruising(kKey, 5));
        // Live video of the channel stopping ends the cruise.
        QVERIFY(runner.liveStopped(kDev, kCh));
        QVERIFY(!runner.isCruising(kKey, 5));
        QCOMPARE(runner.runningPath(kKey), 0);
        // Sixty seconds would hold ten dwells of 6 s, so a timer left running after the stop would
        // show up as requests.
        clock.advance(60000);
        QVERIFY(m_port.take().isEmpty());
        // Any path may start again; a restart begins with the first stored point.
        QVERIFY(runner.toggle(kKey, kDev, kCh, 2));
        // One second until the first point and its 7 s dwell bring exactly two sends, presets 4
        // and 5.
        clock.advance(1000 + 7000);
        QCOMPARE(presetsSent(m_port.take()), (QList<int>{4, 5}));
        QVERIFY(!runner.toggle(kKey, kDev, kCh, 2));   // the stop click
        // Stopping by click must also stop the timer, not just clear the path, or points would go
        // on being sent.
        QVERIFY(!runner.timerOf(kKey)->isActive());
        QVERIFY(runner.toggle(kKey, kDev, kCh, 2));
        clock.advance(1000);
        // Preset 4 and not 5: the position reached before the stop is not kept for the next start.
        QCOMPARE(presetsSent(m_port.take()), QList<int>{4});
        clock.forget();
    }

    void editsRefusedWhileCruising()
    {
        createStores();
        addPath(1, kDev, kCh, {6, 9});
        ManualTimerSource clock;
        CruiseRunner runner(&clock, &m_port);
        CruisePathEditor editor(&runner, &m_port);
        // The editor works on a channel and a shown path and asks the runner whether that path
        // cruises before it changes anything.
        editor.setChannel(kDev, kCh, kKey);
        editor.setShownPath(1);
        QCOMPARE(editor.loadPath().size(), 2);
        QVERIFY(runner.toggle(kKey, kDev, kCh, 1));

        PRESETPOINTBIND added;
        QVERIFY(!editor.addPoint(3, QStringLiteral("p3"), 10, 30, &added));
        QVERIFY(!editor.deletePoint(1));
        QVERIFY(!editor.mayModify(true, 1));
        // One message for each refused call, in call order; the reload below shows that the stored
        // points were left alone.
        QCOMPARE(m_port.takeMessages(), QStringList({"The path 1 is cruising!", "The path 1 is cruising!", "The path 1 is cruising!"}));
        QCOMPARE(editor.loadPath().size(), 2);

        // Another path of the same channel can be edited; its row is made
        // with its first point.
        editor.setShownPath(4);
        // A dwell of 0 is accepted but comes back as 5 in the returned point, so the caller can
        // show the value that will really be used.
        QVERIFY(editor.addPoint(3, QStringLiteral("p3"), 0, 30, &added));
        QCOMPARE(added.myTime, 5);
        // Point ids run across paths: path 1 took ids 1 and 2, so the first point of path 4 gets
        // 3.
        QCOMPARE(added.presetPointId, 3);
        QVERIFY(editor.addPoint(1, QStringLiteral("p1"), 12, 30, &added));
        QCOMPARE(editor.loadPath().size(), 2);
        QVERIFY(editor.mayModify(true, added.presetPointId));
        QVERIFY(editor.setPointTime(added.presetPointId, QStringLiteral("p1"), 12));
        QVERIFY(editor.deletePoint(added.presetPointId));
        QCOMPARE(editor.loadPath().size(), 1);

        // After the cruise stops the first path is editable again.
        runner.toggle(kKey, kDev, kCh, 1);
        editor.setShownPath(1);
        QVERIFY(editor.deletePoint(1));
        // None of the permitted edits, on path 4 during the cruise or on path 1 after it, raised a
        // message.
        QVERIFY(m_port.takeMessages().isEmpty());
        clock.forget();
    }

    void modifyChecks()
    {
        createStores();
        // No timer source is needed, because this test never starts a cruise.
        CruiseRunner runner(nullptr, &m_port);
        CruisePathEditor editor(&runner, &m_port);
        editor.setChannel(kDev, kCh, kKey);
        // The first argument says whether the path has points, the second is the selected point's
        // id with 0 for none. An empty path is reported before a missing selection.
        QVERIFY(!editor.mayModify(false, 0));
        QVERIFY(!editor.mayModify(true, 0));
        QCOMPARE(m_port.takeMessages(),
                 (QStringList{"This path does not add any preset points!",
                              "Please select a Preset point first!"}));
        // A stored dwell of 0 reads back inside the dialog's range.
        addPath(1, kDev, kCh, {0});
        PRESETPOINTBIND p;
        QVERIFY(editor.readPoint(1, &p));
        QCOMPARE(p.myTime, 5);
    }

    // ---- Presets ------------------------------------------------------------

    void presetNumbering()
    {
        createStores();
        PresetBook book(&m_port);
        book.setChannel(kDev, kCh);
        // add() returns the row in the channel's own list, starting at 0, or -1 when refused. It
        // is not the stored id, which counts across channels.
        QCOMPARE(book.add(QStringLiteral("door")), 0);
        QCOMPARE(book.add(QStringLiteral("gate")), 1);
        book.setChannel(kDev + 1, 1);
        QCOMPARE(book.add(QStringLiteral("door")), 0);   // same name, other channel
        QCOMPARE(book.add(QStringLiteral("yard")), 1);
        QCOMPARE(m_port.cache.last().presetPointId, 4);
        QVERIFY(book.remove(QStringLiteral("yard"), 4, nullptr));
        // Removing "yard" freed both its row and its id. The next id is the highest stored plus
        // one, 3 + 1 = 4, so id 4 is given out a second time.
        QCOMPARE(book.add(QStringLiteral("Yard")), 1);
        QCOMPARE(m_port.cache.last().presetPointId, 4);
        // A name differing in case only is another name; an equal one is refused.
        QCOMPARE(book.add(QStringLiteral("YARD")), 2);
        QCOMPARE(book.add(QStringLiteral("Yard")), -1);
        QCOMPARE(book.add(QString()), -1);
        QCOMPARE(m_port.takeMessages(),
                 (QStringList{"The prepoint name is repeat, please input again!",
                              "The prepoint is empty!"}));

        // Each stored preset went to the camera and the log.
        const QList<SentRequest> s = m_port.take();
        // Six presets were stored: door, gate, door, yard, Yard and YARD. The removal and the
        // refused names sent no request, and they added no log entry either.
        QCOMPARE(s.size(), 6);
        // Command 22 stores the current camera position under a number. The value is the preset's
        // id 1, not its list row 0.
        QCOMPARE(s[0].command, 22);
        QCOMPARE(s[0].value, 1);
        QCOMPARE(s[0].device, kDev);
        QCOMPARE(s[0].channel, kCh);
        QCOMPARE(m_port.logs.size(), 6);
        QCOMPARE(m_port.logs[0].type, 1005);
        QCOMPARE(QString::fromUtf8(m_port.logs[0].log), QStringLiteral("user admin add new preSet point(door)!"));

        SqlPresetDatabase store;
        QVERIFY(store.open());
        QList<PresetPointDBInfo> stored;
        // Zero for both device and channel lists the presets of both cameras: six stored less one
        // removed makes five.
        store.getPresetPointList(stored, 0, 0);
        QCOMPARE(stored.size(), 5);
        // Every field of every stored and cached preset.
        auto fields = [](const QList<PresetPointDBInfo> &list) {
            QStringList out;
            for (const PresetPointDBInfo &p : list)
                out << QStringLiteral("%1|%2|%3|%4|%5").arg(p.presetPointId).arg(p.name).arg(p.myDevice)
                           .arg(p.waynum).arg(p.demo);
            // Sorted so that the comparison does not depend on the order in which the store or the
            // cache returns its rows.
            out.sort();
            return out;
        };
        const QStringList expected{QStringLiteral("1|door|%1|%2|").arg(kDev).arg(kCh),
                                   QStringLiteral("2|gate|%1|%2|").arg(kDev).arg(kCh),
                                   QStringLiteral("3|door|%1|1|").arg(kDev + 1),
                                   QStringLiteral("4|Yard|%1|1|").arg(kDev + 1),
                                   QStringLiteral("5|YARD|%1|1|").arg(kDev + 1)};
        QCOMPARE(fields(stored), expected);
        QCOMPARE(fields(m_port.cache), expected);
    }

    void presetListChangesOnlyWithTheStore()
    {
        createStores(false);   // no tables: every write fails
        PresetBook book(&m_port);
        book.setChannel(kDev, kCh);
        // With the write failing, the list, the cache and the camera must stay untouched.
        // Otherwise the operator would see a preset that is gone after the next start.
        QCOMPARE(book.add(QStringLiteral("door")), -1);
        QVERIFY(book.items().isEmpty());
        QVERIFY(m_port.cache.isEmpty());
        QVERIFY(m_port.take().isEmpty());
        QCOMPARE(m_port.takeMessages().size(), 1);

        PresetPointDBInfo p;
        p.presetPointId = 7;
        p.name = QStringLiteral("gate");
        p.myDevice = kDev;
        p.waynum = kCh;
        // Placed in the cache by hand, as nothing can be stored here. setChannel() fills the
        // book's list from that cache, which gives remove() an entry to fail on.
        m_port.cache << p;
        book.setChannel(kDev, kCh);
        QVERIFY(!book.remove(QStringLiteral("gate"), 7, nullptr));
        QCOMPARE(book.items().size(), 1);
        QCOMPARE(m_port.cache.size(), 1);
    }

    void presetInUseAndCruising()
    {
        createStores();
        PresetBook book(&m_port);
        book.setChannel(kDev, kCh);
        book.add(QStringLiteral("a"));
        book.add(QStringLiteral("b"));
        // A cruise point of another channel uses preset 2.
        addPath(1, kDev + 5, 1, {10}, 2);
        Guard guard;
        // The check for use is not limited to the book's channel: the point that refers to preset
        // 2 belongs to device 17, and preset numbers are unique across devices.
        QVERIFY(!book.remove(QStringLiteral("b"), 2, &guard));
        QCOMPARE(m_port.takeMessages(),
                 QStringList{"The preset point has been used and can not be deleted."});
        guard.cruisingPath = 3;
        // Preset 1 is used by no point, yet a cruise of the shown path blocks the removal, and the
        // message names that path.
        QVERIFY(!book.remove(QStringLiteral("a"), 1, &guard));
        QCOMPARE(m_port.takeMessages(), QStringList{"The path 3 is cruising!"});
        guard.cruisingPath = 0;
        QVERIFY(book.remove(QStringLiteral("a"), 1, &guard));
        // The guard hears about a removal only when it succeeded; the two refused attempts left no
        // entry.
        QCOMPARE(guard.dropped, QList<int>{1});
        QCOMPARE(book.items().size(), 1);
        QCOMPARE(m_port.cache.size(), 1);
    }

    void presetGoTo()
    {
        createStores();
        PresetBook book(&m_port);
        book.setChannel(kDev, kCh);
        book.add(QStringLiteral("door"));
        // Drops the request that stored the preset, so the count below covers go-to requests
        // alone.
        m_port.take();
        QVERIFY(!book.goTo(QStringLiteral("door"), 1));   // not playing: silent
        QVERIFY(m_port.messages.isEmpty());
        m_port.setPlaying(kDev, kCh, true);
        QVERIFY(!book.goTo(QStringLiteral("doorx"), 1));  // edited text
        QVERIFY(book.goTo(QStringLiteral("door"), 1));
        const QList<SentRequest> s = m_port.take();
        // Neither the attempt without live video nor the one with a changed name reached the
        // camera.
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].command, 21);
        QCOMPARE(s[0].value, 1);
        QCOMPARE(s[0].name, QStringLiteral("door"));
    }

    // ---- Line scan ------------------------------------------------------------

    void lineScanSendsOnlyWhenPlaying()
    {
        LineScanControl scan(&m_port);
        QVERIFY(!scan.leftBound());
        QVERIFY(!scan.startScan());
        QCOMPARE(m_port.takeMessages(), QStringList({"not ptz selected!", "not ptz selected!"}));
        scan.setChannel(kDev, kCh);
        // With a channel selected but no live video the calls still fail, and nothing is sent.
        QVERIFY(!scan.startScan());
        QVERIFY(!scan.stopScan());
        QVERIFY(m_port.take().isEmpty());
        m_port.setPlaying(kDev, kCh, true);
        QVERIFY(scan.leftBound());
        QVERIFY(scan.rightBound());
        QVERIFY(scan.startScan());
        QVERIFY(scan.stopScan());
        const QList<SentRequest> s = m_port.take();
        QCOMPARE(s.size(), 4);
        // 51 sets the left bound and 52 the right one. Starting and stopping the scan share
        // command 53 and differ only in the stop flag.
        QCOMPARE(s[0].command, 51);
        QCOMPARE(s[1].command, 52);
        QCOMPARE(s[2].command, 53);
        QCOMPARE(s[2].stop, 0);
        QCOMPARE(s[3].command, 53);
        QCOMPARE(s[3].stop, 1);
    }

    // ---- Tracks ---------------------------------------------------------------

    void tracksPerCamera()
    {
        // Devices 1 and 257 share their low eight bits.
        TrackBook one(&m_port), other(&m_port);
        one.setChannel(1, 2);
        // startRecording() returns the row of the new track in this camera's list, so the second
        // one gives 1.
        QCOMPARE(one.startRecording(), 0);
        QVERIFY(one.stopRecording());
        QCOMPARE(one.startRecording(), 1);
        QVERIFY(one.stopRecording(QStringLiteral("round")));
        other.setChannel(257, 2);
        QVERIFY(other.tracks().isEmpty());
        QCOMPARE(other.startRecording(), 0);
        other.stopRecording();
        // Ids are unique across cameras while default names count per camera: the first track of
        // device 257 has id 3 but is called "locus 1".
        QCOMPARE(other.tracks().first().id, 3);
        QCOMPARE(other.tracks().first().name, QStringLiteral("locus 1"));

        // Selecting the channel again reads the list from the store, so the names checked next
        // were really saved.
        one.setChannel(1, 2);
        QCOMPARE(one.tracks().size(), 2);
        QCOMPARE(one.tracks()[1].name, QStringLiteral("round"));
        // Deleting on one camera leaves the other's track of the same name.
        QVERIFY(one.remove(0));
        // Read again from the store, since this book's list in memory would not show a track
        // deleted by the other book.
        other.setChannel(257, 2);
        QCOMPARE(other.tracks().size(), 1);
        one.setChannel(1, 2);
        QCOMPARE(one.tracks().size(), 1);
        one.setChannel(1, 3);
        QVERIFY(one.tracks().isEmpty());
    }

    void trackKeepsItsId()
    {
        TrackBook book(&m_port);
        // Without a channel the start is refused with -1 and a message; a second start during a
        // recording also returns -1.
        QCOMPARE(book.startRecording(), -1);
        QCOMPARE(m_port.takeMessages(), QStringList{"no ptz selected!"});
        book.setChannel(9, 1);
        QCOMPARE(book.startRecording(), 0);
        QCOMPARE(book.startRecording(), -1);   // already recording
        // Another track stored meanwhile does not change this one's id.
        {
            SqlPtzDatabase store;
            QVERIFY(store.open());
            LocusDBInfo t;
            t.device = QStringLiteral("4");
            t.channel = 1;
            // The new track gets id 2, so the recording in progress already has its row with id 1.
            // The stop must name that id and not the highest one in the store.
            QCOMPARE(store.addLocus(t), 2);
        }
        // Selecting another window ends the recording on the old channel
        // first, then stops the listed tracks, then lists the new channel.
        book.setChannel(9, 2);
        const QList<SentRequest> s = m_port.take();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].command, 61);
        QCOMPARE(s[0].stop, 0);
        QCOMPARE(s[1].command, 61);
        QCOMPARE(s[1].stop, 1);
        QCOMPARE(s[1].value, s[0].value);
        QCOMPARE(s[1].value, 1);
        QCOMPARE(s[1].channel, 1);
        // Command 61 starts and ends a recording, 62 belongs to playing a track. The last request
        // stops the one listed track on its way out.
        QCOMPARE(s[2].command, 62);
        QCOMPARE(s[2].stop, 1);
        QVERIFY(!book.isRecording());
        QVERIFY(book.tracks().isEmpty());
        book.setChannel(9, 1);
        QCOMPARE(book.tracks().size(), 1);
        // The apostrophe would end a text literal if the name were pasted into the SQL statement;
        // the name must come back whole from the store.
        QVERIFY(book.rename(0, QStringLiteral("it's mine")));
        book.setChannel(9, 1);
        QCOMPARE(book.tracks()[0].name, QStringLiteral("it's mine"));
    }
};

// Creates a QCoreApplication only, so this program needs no display, and nothing in it may use
// widgets or pixmaps. The moc include is needed because a class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(TestPtzLogic)
#include "tst_PtzLogic.moc"
