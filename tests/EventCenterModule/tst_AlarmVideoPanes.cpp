// The alarm's live and recorded video panes, the recorded range around an
// alarm and the watch over a playback, over a fake video port.
#include "AlarmPlayWatch.h"
#include "AlarmVideoRange.h"
#include "DEVICENOTICE.h"
#include "EventCenterPages.h"
#include "EventRealvideoWidget.h"
#include "EventRecordvideoWidget.h"
#include "EventTestRecords.h"
#include "FakeAlarmVideoPort.h"
#include "LogicMdlCodes.h"
#include "PlayCtrlBar.h"
#include "Utf8Text.h"
#include "VideoDisplayWidget.h"
#include "VmsResources.h"
#include "ZMessageBox.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace EventTestRecords;

namespace {

using Kind = AlarmVideoPort::Kind;

// A recording pane with device 8, channel 2 and a valid alarm time already set. The port is
// declared before the pane, so it is built first and outlives it.
struct Pane
{
    FakeAlarmVideoPort port;
    QStringList messages;
    EventRecordvideoWidget pane{nullptr, &port};
    // Id 3, level 2, device 8; the channel and the time are filled in by the constructor.
    EventDBInfo event = makeEvent(3, 2, 8);

    explicit Pane(bool keptByDevice = false)
    {
        // The hook is global and captures this object. When a test builds two of these, the later
        // one gets the messages, and its end leaves no hook for the earlier one.
        ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
            messages.append(text);
            return int(ZMessageBox::Ok);
        });
        // Decides the road: a device in this set has its alarm recordings kept, so playback goes
        // by AlarmRecord instead of DevicePlayback.
        if (keptByDevice)
            port.keepingDevices.insert(8);
        // With 5 seconds before and 10 after, this gives a range from 12:00:05 to 12:00:20.
        Utf8Text::copy(event.alarmTime, QStringLiteral("2020-01-01 12:00:10"));
        event.chan = 2;
        // Gives the surface a definite size before its picture is asked for.
        pane.resize(320, 240);
        pane.setEvent(&event);
        // Taking an alarm can send a stop first. Clearing here lets each test start with an empty
        // list.
        port.requests.clear();
    }
    // Must go before the object does, as the hook writes into messages.
    ~Pane() { ZMessageBox::setAnswerHook(nullptr); }
    // Looks only at whether the set is empty, which is enough because no device but 8 is put into
    // it.
    Kind road() const { return port.keepingDevices.isEmpty() ? AlarmVideoPort::DevicePlayback : AlarmVideoPort::AlarmRecord; }
    // Hands out a reference into the port, so a test sets what the back end would answer for this
    // window by writing to it.
    AlarmVideoPort::State &state(Kind kind) { return port.stateOf(kind, pane.handle()); }
    // The playback runs (both kinds answer for a kept recording's window).
    AlarmVideoPort::State &running()
    {
        // On the device road this and the next line set the same state. On the kept road two
        // states are opened, and the kept one is returned.
        state(AlarmVideoPort::DevicePlayback).open = 1;
        state(road()).open = 1;
        return state(road());
    }
    // Plays the back end's part: builds a notice and hands it to the port's listeners. The handle
    // says which window it is meant for, the device which device it is about.
    void notice(int code, int result, int handle, const QString &device = QStringLiteral("8"), int subCode = 0)
    {
        auto *n = new DEVICENOTICE;
        n->code = code;
        n->subCode = subCode;
        n->result = result;
        n->param3 = handle;
        n->deviceId = device;
        // The notice is counted by references. This one holds it while the listeners run, and
        // Release gives it up afterwards, so it is not deleted by hand.
        n->AddRef();
        port.answer(n);
        n->Release();
    }
};

// Reads the text with the same parser as the code under test, so that both sides agree whatever
// the machine's time zone is.
qint64 secs(const char *text)
{
    return AlarmVideoRange::alarmTime(QString::fromLatin1(text)).toSecsSinceEpoch();
}

}  // namespace

// The tests cover the recorded range, the watch over a playback, the recording pane, the live pane
// and last the dialog that holds them. None needs a device: the port's list of requests shows what
// would have been sent.
class tst_AlarmVideoPanes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initResources(); }

    void rangeAroundTheAlarm_data();
    void rangeAroundTheAlarm();

    void watchEndsStuckOrLongPlaybacks_data();
    void watchEndsStuckOrLongPlaybacks();

    void playTakesTheRoadOfTheDevice_data();
    void playTakesTheRoadOfTheDevice();
    void playRefusesAnUnparseableTime();
    void playOfAnUnknownChannelSendsNothing();
    void playResumesReturnsToNormalOrLeavesAlone_data();
    void playResumesReturnsToNormalOrLeavesAlone();
    void pauseFreezesTheSurfacesOwnFrame_data();
    void pauseFreezesTheSurfacesOwnFrame();
    void barShowsPlayingOnlyWhileRunningUnpaused_data();
    void barShowsPlayingOnlyWhileRunningUnpaused();
    void speedStepsShowTheBackEndsSpeed();
    void saveAsTwiceStartsAndStops();
    void saveAsWithoutPlaybackDoesNothing();
    void stopOnBothRoads_data();
    void stopOnBothRoads();
    void answersOfThisWindowOnly();
    void anotherDevicesDisconnectIsIgnored();
    void newAlarmStopsThePlaybackFirst();
    void watchTicksEndThePaneWhenStuck();
    void firstPlayRunsFromItsOwnTimes();

    void liveStartsStopsAndFollowsItsAnswers();
    void popupDialogShowsTheAlarmPanes();
};

// The spans are in seconds. Rows that are not valid leave begin and end empty, as the test does
// not read them.
void tst_AlarmVideoPanes::rangeAroundTheAlarm_data()
{
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");

    // Five before and ten after: second 10 gives 5 and 20.
    QTest::newRow("pane") << "2020-01-01 12:00:10" << int(AlarmVideoRange::PaneBefore)
                          << int(AlarmVideoRange::PaneAfter) << true << "2020-01-01 12:00:05"
                          << "2020-01-01 12:00:20";
    // Seven before instead of five, so the range starts at second 3; the end is the same.
    QTest::newRow("event pane") << "2020-01-01 12:00:10" << int(AlarmVideoRange::EventPaneBefore)
                                << int(AlarmVideoRange::PaneAfter) << true << "2020-01-01 12:00:03"
                                << "2020-01-01 12:00:20";
    // Sixty seconds each way. Half a minute past midnight on New Year's Day, the start falls in
    // the year before.
    QTest::newRow("download") << "2020-01-01 00:00:30" << int(AlarmVideoRange::DownloadSpan)
                              << int(AlarmVideoRange::DownloadSpan) << true << "2019-12-31 23:59:30"
                              << "2020-01-01 00:01:30";
    // Has the right form but no such month or hour, so it must be refused and not rolled over into
    // a later date.
    QTest::newRow("not a date") << "2020-13-45 99:00:00" << 5 << 10 << false << "" << "";
    QTest::newRow("empty") << "" << 5 << 10 << false << "" << "";
    // A real date in another order of its parts is refused as well, not guessed at.
    QTest::newRow("other form") << "01/01/2020 12:00:10" << 5 << 10 << false << "" << "";
}

void tst_AlarmVideoPanes::rangeAroundTheAlarm()
{
    QFETCH(QString, alarm);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, valid);
    QFETCH(QString, begin);
    QFETCH(QString, end);

    RecordAttribute range;
    // A value the function would not set for these times; it shows below that a refused time
    // leaves the range untouched.
    range.begin = -1;
    QCOMPARE(AlarmVideoRange::around(alarm, before, after, &range), valid);
    if (!valid) {
        QCOMPARE(range.begin, qint64(-1));
        return;
    }
    // The temporary byte array lives until the end of the whole statement, so the pointer given to
    // secs stays good for the call.
    QCOMPARE(range.begin, secs(begin.toLatin1()));
    QCOMPARE(range.end, secs(end.toLatin1()));
    QCOMPARE(range.size, qint32(RecordAttribute::Size));
    QCOMPARE(range.kind, 0);
}

// Each list holds the play times seen on successive ticks, and endsAtTick counts from 1. A
// playback ends when its time stands still for five ticks or runs more than 30 seconds past its
// start.
void tst_AlarmVideoPanes::watchEndsStuckOrLongPlaybacks_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("endsAtTick");  // 0: never

    const QList<int> stuck{100, 101, 101, 101, 101, 101, 101};
    // The time still moves at tick 2. Ticks 3 to 7 repeat it, and the fifth repeat ends the
    // playback.
    QTest::newRow("stuck while playing") << stuck << false << 7;
    // The same times, but standing still is expected here, so the watch must not end it.
    QTest::newRow("stuck while paused or slowed") << stuck << true << 0;
    // One repeat short of the limit.
    QTest::newRow("four stuck ticks") << QList<int>{100, 101, 101, 101, 101, 101} << false << 0;
    // Each time is seen twice. A move starts the count again, so the single repeats do not add up
    // to five.
    QTest::newRow("stutters") << QList<int>{100, 100, 101, 101, 102, 102, 103, 103, 104, 104} << false << 0;
    QList<int> longRun;
    for (int t = 0; t < 40; ++t)
        longRun << 100 + t;
    // Tick 31 shows 130, exactly 30 past the first time, and still runs. Tick 32 shows 131 and
    // ends it.
    QTest::newRow("past 30") << longRun << false << 32;
    QList<int> twenty;
    for (int t = 0; t < 20; ++t)
        twenty << 100 + t;
    QTest::newRow("20 ticks moving") << twenty << false << 0;
    // No playback time ever arrives. Here the first tick counts too, so the fifth one ends it.
    QTest::newRow("no time at all") << QList<int>{0, 0, 0, 0, 0} << false << 5;
    // The back end reports the first play time just after the first tick.
    QList<int> lateTime{0};
    for (int t = 0; t < 10; ++t)
        lateTime << 1577880005 + t;
    // The step from 0 to a real time is huge, yet must not count as a playback past 30 seconds:
    // the start is the first real time.
    QTest::newRow("first time a tick late") << lateTime << false << 0;
}

// Feeds the ticks one by one and notes the first at which the watch says to end.
void tst_AlarmVideoPanes::watchEndsStuckOrLongPlaybacks()
{
    QFETCH(QList<int>, times);
    QFETCH(bool, held);
    QFETCH(int, endsAtTick);

    AlarmPlayWatch watch;
    int endedAt = 0;
    for (int i = 0; i < times.size() && !endedAt; ++i) {
        // Whether standing still is expected is passed as a function, so the watch can ask for it
        // at the tick.
        if (watch.tick(times.at(i), [held] { return held; }))
            endedAt = i + 1;
    }
    QCOMPARE(endedAt, endsAtTick);
    // After an end the watch has started afresh, ready for the next playback.
    if (endedAt)
        QCOMPARE(watch.ticks(), 0);
}

// The same button sends a different request depending on whether the device keeps its alarm
// recordings.
void tst_AlarmVideoPanes::playTakesTheRoadOfTheDevice_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("request");
    QTest::newRow("device playback") << false << "start503";
    QTest::newRow("kept alarm recording") << true << "start809";
}

void tst_AlarmVideoPanes::playTakesTheRoadOfTheDevice()
{
    QFETCH(bool, kept);
    QFETCH(QString, request);
    Pane p(kept);
    p.pane.onClickedPlay();
    // One start and no other, naming this window, device 8 and channel 2.
    QCOMPARE(p.port.calls(QStringLiteral("start")),
             QStringList{QStringLiteral("%1 %2 8/2").arg(request).arg(p.pane.handle())});
    // Five seconds before the alarm at 12:00:10; the end below is ten after it. Both roads ask for
    // the same range.
    QCOMPARE(p.port.lastRange.begin, secs("2020-01-01 12:00:05"));
    QCOMPARE(p.port.lastRange.end, secs("2020-01-01 12:00:20"));
    // The timer drives the watch, so it has to run from the start on.
    QVERIFY(p.pane.playTimer()->isActive());
    // With no other playback on the channel, there is nothing to be stopped first.
    QVERIFY(p.port.calls(QStringLiteral("stop505 0")).isEmpty());

    // Another window's playback of the channel gives way first.
    Pane other(kept);
    other.port.otherPlaybackRuns = true;
    other.pane.onClickedPlay();
    // Being first in the list puts the stop ahead of the start.
    QCOMPARE(other.port.requests.first(), QStringLiteral("stop505 0 8/2 1"));
}

// A time that cannot be read gives no range. The operator gets one message and nothing is started.
void tst_AlarmVideoPanes::playRefusesAnUnparseableTime()
{
    Pane p;
    // Neither the 30th of February nor hour 25 exists.
    Utf8Text::copy(p.event.alarmTime, QStringLiteral("2020-02-30 25:61:00"));
    p.pane.setEvent(&p.event);
    // Only what the press sends is of interest, not what setting the alarm sent.
    p.port.requests.clear();
    p.pane.onClickedPlay();
    QVERIFY(p.port.calls(QStringLiteral("start")).isEmpty());
    QCOMPARE(p.messages.size(), 1);
    QVERIFY(!p.pane.playTimer()->isActive());
}

// Unlike a bad time, an unknown channel is passed over in silence: no request and no message.
void tst_AlarmVideoPanes::playOfAnUnknownChannelSendsNothing()
{
    Pane p;
    p.port.knowAllChannels = false;
    p.pane.onClickedPlay();
    QVERIFY(p.port.requests.isEmpty());
    QVERIFY(p.messages.isEmpty());
}

// What Play does depends on the playback already there: it resumes a paused one, brings a fast one
// back to normal speed and leaves a playing one alone. An empty request means that nothing is
// sent.
void tst_AlarmVideoPanes::playResumesReturnsToNormalOrLeavesAlone_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("request");

    // On this road pausing and resuming send the same request.
    QTest::newRow("paused device playback") << false << "paused" << "pause504";
    // The 0 at the end asks for resuming; pausing sends a 1 in its place.
    QTest::newRow("paused kept recording") << true << "paused" << "pauseKept 8/2 0";
    QTest::newRow("fast device playback") << false << "fast" << "normal";
    QTest::newRow("fast kept recording") << true << "fast" << "normal";
    QTest::newRow("playing device playback") << false << "playing" << "";
    QTest::newRow("playing kept recording") << true << "playing" << "";
}

void tst_AlarmVideoPanes::playResumesReturnsToNormalOrLeavesAlone()
{
    QFETCH(bool, kept);
    QFETCH(QString, before);
    QFETCH(QString, request);
    Pane p(kept);
    p.running();
    if (before == QLatin1String("paused"))
        p.state(p.road()).paused = 1;
    // The speed is read from the device playback's state on both roads, also for a kept recording.
    if (before == QLatin1String("fast"))
        p.state(AlarmVideoPort::DevicePlayback).speedChanged = 1;
    p.pane.onClickedPlay();

    // Whatever the state, a playback that is open must not be started a second time.
    QVERIFY(p.port.calls(QStringLiteral("start")).isEmpty());
    if (request.isEmpty()) {
        QVERIFY(p.port.requests.isEmpty());
    } else {
        QCOMPARE(p.port.requests.size(), 1);
        // The table holds only the beginning of the request, so the rest is not compared.
        QVERIFY(p.port.requests.first().startsWith(request));
    }
}

// One request on each road. The kept one carries its wanted state, 1 for paused.
void tst_AlarmVideoPanes::pauseFreezesTheSurfacesOwnFrame_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("request");
    QTest::newRow("device playback") << false << "pause504";
    QTest::newRow("kept recording") << true << "pauseKept 8/2 1";
}

void tst_AlarmVideoPanes::pauseFreezesTheSurfacesOwnFrame()
{
    QFETCH(bool, kept);
    QFETCH(QString, request);
    Pane p(kept);
    p.pane.show();
    p.pane.onClickedPlay();
    p.running();
    // Takes the start request out, so that the single request left is the pause.
    p.port.requests.clear();
    p.pane.onClickedPause();
    QCOMPARE(p.port.requests.size(), 1);
    QVERIFY(p.port.requests.first().startsWith(request));
    // The frozen frame is the surface's picture at its size, grabbed offscreen too.
    QVERIFY(!p.pane.framePicture().isNull());
    // The picture must match the surface and not the whole pane, which also holds the control bar.
    QCOMPARE(p.pane.framePicture().size(), p.pane.surface()->size());
}

// The bar shows its pause button only for an open playback that is not paused. The speed makes no
// difference, as the rows with speedChanged set show.
void tst_AlarmVideoPanes::barShowsPlayingOnlyWhileRunningUnpaused_data()
{
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("paused");
    QTest::addColumn<int>("speedChanged");
    QTest::addColumn<bool>("playing");
    QTest::newRow("running") << 1 << 0 << 0 << true;
    QTest::newRow("running fast") << 1 << 0 << 1 << true;
    QTest::newRow("paused") << 1 << 1 << 0 << false;
    QTest::newRow("paused after a step") << 1 << 1 << 1 << false;
    QTest::newRow("nothing open") << 0 << 0 << 0 << false;
}

void tst_AlarmVideoPanes::barShowsPlayingOnlyWhileRunningUnpaused()
{
    QFETCH(int, open);
    QFETCH(int, paused);
    QFETCH(int, speedChanged);
    QFETCH(bool, playing);
    Pane p;
    // A reference, so the three values below go straight into the port before the pane is told to
    // look at them.
    AlarmVideoPort::State &s = p.state(AlarmVideoPort::DevicePlayback);
    s.open = open;
    s.paused = paused;
    s.speedChanged = speedChanged;
    // Sends the pane's own signal to make it read the state again, without a notice from the back
    // end.
    emit p.pane.freshPlaybackButtonStatus(p.pane.handle());
    QCOMPARE(p.pane.controlBar()->showsPause(), playing);
}

// Faster, slower and the two single steps are each sent once, in the order pressed.
void tst_AlarmVideoPanes::speedStepsShowTheBackEndsSpeed()
{
    Pane p;
    // The label must show this reported speed. A label that counted the presses itself would be
    // back at its start after one up and one down.
    p.running().speed = 75;
    p.pane.onClickedSpeedAdd();
    p.pane.onClickedSpeedSub();
    p.pane.onClickedPrev();
    p.pane.onClickedBack();
    const QString h = QString::number(p.pane.handle());
    // The last number is the direction: 0 for the previous button, 1 for the back button.
    QCOMPARE(p.port.requests, QStringList({"faster " + h, "slower " + h, "step " + h + " 0", "step " + h + " 1"}));
    QCOMPARE(p.pane.controlBar()->speedLabelText(), PlayCtrlBar::speedText(75));
}

// One button both starts and ends a save; the second press ends what the first began.
void tst_AlarmVideoPanes::saveAsTwiceStartsAndStops()
{
    Pane p;
    p.running();
    p.pane.onClickedSaveAs();
    QVERIFY(p.pane.isSaving());
    // isHidden is used because the pane is not shown here: isVisible would be false for a child of
    // a hidden window in either case.
    QVERIFY(!p.pane.savingMark()->isHidden());
    p.pane.onClickedSaveAs();
    QVERIFY(!p.pane.isSaving());
    QVERIFY(p.pane.savingMark()->isHidden());
    const QString h = QString::number(p.pane.handle());
    QCOMPARE(p.port.requests, QStringList({"save508 " + h + " /videos", "stopSave509 " + h}));
}

// With no open playback there is nothing to save, so neither the mark nor a request may appear.
void tst_AlarmVideoPanes::saveAsWithoutPlaybackDoesNothing()
{
    Pane p;
    p.pane.onClickedSaveAs();
    QVERIFY(!p.pane.isSaving());
    QVERIFY(p.port.requests.isEmpty());
}

// The stop request differs by road, as the start does.
void tst_AlarmVideoPanes::stopOnBothRoads_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("request");
    QTest::newRow("device playback") << false << "stop505";
    QTest::newRow("kept recording") << true << "stop810";
}

// Sets up a playback with sound and a save in progress, then checks that one stop clears them away
// on either road.
void tst_AlarmVideoPanes::stopOnBothRoads()
{
    QFETCH(bool, kept);
    QFETCH(QString, request);
    Pane p(kept);
    p.pane.onClickedPlay();
    // With the sound on, the stop has to close it too; this gives the closeSound request counted
    // below.
    p.running().sound = 1;
    p.pane.onClickedSaveAs();
    p.port.requests.clear();
    p.pane.onClickedStop();
    QCOMPARE(p.port.calls(request).size(), 1);
    QVERIFY(!p.pane.playTimer()->isActive());
    // The pane's own saving flag and mark go on both roads, even where no separate request to end
    // the save is sent.
    QVERIFY(!p.pane.isSaving());
    QVERIFY(p.pane.savingMark()->isHidden());
    QCOMPARE(p.port.calls(QStringLiteral("closeSound")).size(), 1);
    QVERIFY(!p.pane.controlBar()->showsPause());
    // The device road also ends the save it started.
    QCOMPARE(p.port.calls(QStringLiteral("stopSave509")).size(), kept ? 0 : 1);
}

// The port passes notices to its listeners whichever window they are for, so the pane has to pick
// its own by the handle.
void tst_AlarmVideoPanes::answersOfThisWindowOnly()
{
    Pane p;
    p.pane.onClickedPlay();
    // A failure that belongs to another window: if the pane took it as its own, a message would
    // come up.
    p.notice(LogicCode::StartPlayback, 0, p.pane.handle() + 100);
    QVERIFY(p.messages.isEmpty());
    p.notice(LogicCode::StartPlayback, 1, p.pane.handle());
    QVERIFY(p.pane.controlBar()->showsPause());
    // A result below zero is a failure. The bar, which the notice before had set to playing, has
    // to go back.
    p.notice(LogicCode::StartPlayback, -3, p.pane.handle());
    QCOMPARE(p.messages, QStringList{QStringLiteral("play record failed or have no record!")});
    QVERIFY(!p.pane.controlBar()->showsPause());

    QSignalSpy closed(&p.pane, &EventRecordvideoWidget::signalClosePlayingOk);
    // Another window's stop must not be passed on, as those listening would take this pane's
    // playback for ended.
    p.notice(LogicCode::StopPlayback, 1, p.pane.handle() + 100);
    QCOMPARE(closed.count(), 0);
    p.notice(LogicCode::StopPlayback, 1, p.pane.handle());
    QCOMPARE(closed.count(), 1);
}

// A disconnect is matched by device, not by window, so its handle is 0.
void tst_AlarmVideoPanes::anotherDevicesDisconnectIsIgnored()
{
    Pane p;
    p.pane.onClickedPlay();
    p.running();
    p.port.requests.clear();
    // Device 81 begins with the same digit as the pane's device 8, so a comparison of the
    // beginning alone would stop the wrong playback.
    p.notice(LogicCode::DeviceAlarm, 1, 0, QStringLiteral("81"), AlarmType::DeviceOffline);
    QVERIFY(p.port.requests.isEmpty());
    QVERIFY(p.pane.playTimer()->isActive());
    p.notice(LogicCode::DeviceAlarm, 1, 0, QStringLiteral("8"), AlarmType::DeviceOffline);
    QCOMPARE(p.port.calls(QStringLiteral("stop505")).size(), 1);
    QVERIFY(!p.pane.playTimer()->isActive());
}

// The stop needs the old alarm's device and channel, so it has to go out before the new alarm
// takes their place.
void tst_AlarmVideoPanes::newAlarmStopsThePlaybackFirst()
{
    Pane p;
    p.pane.onClickedPlay();
    p.running();
    p.port.requests.clear();
    EventDBInfo next = makeEvent(4, 1, 9);
    p.pane.setEvent(&next);
    // Still names 8/2, though the new alarm is on device 9.
    QCOMPARE(p.port.calls(QStringLiteral("stop505")),
             QStringList{QStringLiteral("stop505 %1 8/2 0").arg(p.pane.handle())});
    QCOMPARE(p.pane.event().dev, 9);
}

// Calls the timer's slot by hand, so the ticks do not depend on real time.
void tst_AlarmVideoPanes::watchTicksEndThePaneWhenStuck()
{
    Pane p;
    p.pane.onClickedPlay();
    p.running();
    // Stays the same for all the ticks below, so the playback looks stuck throughout.
    p.port.time = 1000;
    p.state(AlarmVideoPort::DevicePlayback).paused = 1;
    // Far more than the five standing ticks that would end a running playback.
    for (int i = 0; i < 12; ++i)
        p.pane.playTimeSlot();
    // Paused: the standing time is on purpose.
    QVERIFY(p.port.calls(QStringLiteral("stop505")).isEmpty());
    p.state(AlarmVideoPort::DevicePlayback).paused = 0;
    // Once it runs again, five standing ticks end it, and the stop is sent once.
    for (int i = 0; i < 5; ++i)
        p.pane.playTimeSlot();
    QCOMPARE(p.port.calls(QStringLiteral("stop505")).size(), 1);
    QVERIFY(!p.pane.playTimer()->isActive());
}

// The first press: the play time arrives a tick after the start, and a
// time left on the window by an earlier playback is not taken as this one's.
void tst_AlarmVideoPanes::firstPlayRunsFromItsOwnTimes()
{
    Pane p;
    p.pane.onClickedPlay();
    // The start tells the port to drop the old time it holds for this window.
    QCOMPARE(p.port.forgotten, QList<int>{p.pane.handle()});
    p.running();
    // The back end has not reported a time yet at the first tick.
    p.port.time = 0;
    p.pane.playTimeSlot();
    // Eight moving ticks, from 12:00:05 to 12:00:12, well inside the 30 seconds. Measured from the
    // 0 before, the first of them would already look far too long.
    for (int t = 0; t < 8; ++t) {
        p.port.time = secs("2020-01-01 12:00:05") + t;
        p.pane.playTimeSlot();
    }
    QVERIFY(p.port.calls(QStringLiteral("stop505")).isEmpty());
    QVERIFY(p.pane.playTimer()->isActive());
    // A resume continues the same playback: its times stay.
    p.state(AlarmVideoPort::DevicePlayback).paused = 1;
    p.pane.onClickedPlay();
    // Still the one entry from the first press, so resuming dropped nothing.
    QCOMPARE(p.port.forgotten.size(), 1);
}

// The live pane follows the same rules as the recording pane: stop answers are matched by the
// window's handle, disconnects by the device.
void tst_AlarmVideoPanes::liveStartsStopsAndFollowsItsAnswers()
{
    FakeAlarmVideoPort port;
    EventRealvideoWidget live(nullptr, &port);
    live.onClickedPlay();
    QVERIFY(port.requests.isEmpty());  // no channel yet
    live.playChannel(8, 2);
    QCOMPARE(port.requests, QStringList{QStringLiteral("live %1 8/2").arg(live.handle())});

    QSignalSpy closed(&live, &EventRealvideoWidget::signalClosePlayingOk);
    // Builds and releases a notice as Pane::notice does; the live pane has no such helper of its
    // own.
    auto send = [&port](int code, int handle, const QString &device, int subCode) {
        auto *n = new DEVICENOTICE;
        n->code = code;
        n->result = 1;
        n->param3 = handle;
        n->deviceId = device;
        n->subCode = subCode;
        n->AddRef();
        port.answer(n);
        n->Release();
    };
    // The handle next to this one belongs to another window, so no close may be reported.
    send(LogicCode::StopRealPlay, live.handle() + 1, QStringLiteral("8"), 0);
    QCOMPARE(closed.count(), 0);
    send(LogicCode::StopRealPlay, live.handle(), QStringLiteral("8"), 0);
    QCOMPARE(closed.count(), 1);
    port.requests.clear();
    // Another device going offline leaves this live video running.
    send(LogicCode::DeviceAlarm, 0, QStringLiteral("9"), AlarmType::DeviceOffline);
    QVERIFY(port.requests.isEmpty());
    send(LogicCode::DeviceAlarm, 0, QStringLiteral("8"), AlarmType::DeviceOffline);
    QCOMPARE(port.requests, QStringList{QStringLiteral("stopLive %1 8/2").arg(live.handle())});
}

// The dialog builds its pages from what is installed at the time, so the alarm panes must be
// installed before it is made and are gone from dialogs made after their removal.
void tst_AlarmVideoPanes::popupDialogShowsTheAlarmPanes()
{
    EventCenterPages::installVideoPanes();
    {
        VideoDisplayWidget dialog;
        // The cast gives null when the page is of another class, so this checks which kind of page
        // was built.
        QVERIFY(qobject_cast<EventRealvideoWidget *>(dialog.page(VideoDisplayWidget::LivePage)));
        auto *record = qobject_cast<EventRecordvideoWidget *>(dialog.page(VideoDisplayWidget::AlarmRecordPage));
        QVERIFY(record);
        // The dialog waits for the back end only after a video ran.
        dialog.playChannel(8, 2);
        // Stands in for the back end's answer that the recording pane has closed.
        emit record->signalClosePlayingOk();
        dialog.playChannel(8, 2);
        // A start still held back here would mean that the dialog waits for an answer that is not
        // coming.
        QVERIFY(!dialog.hasPendingStart());
    }
    // The first dialog is already destroyed by the closing brace above, so the panes are removed
    // while no dialog uses them.
    EventCenterPages::removeVideoPanes();
    VideoDisplayWidget plain;
    QVERIFY(!qobject_cast<EventRealvideoWidget *>(plain.page(VideoDisplayWidget::LivePage)));
}

// Starts a QApplication for the widgets and runs the class. The moc output follows because the
// class is declared in this source file.
QTEST_MAIN(tst_AlarmVideoPanes)
#include "tst_AlarmVideoPanes.moc"
