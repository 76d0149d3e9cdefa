/*
 * Drives LiveVideoFlow through opening, closing, stream change, view rotation and instant replay,
 * using fake windows and a fake back end. A test makes a request on a window, then plays the back
 * end's part by passing the answer to onOpenAnswer(). Port writes each request down as text, so
 * both the set and the order of calls can be compared, and Win holds the state the flow leaves
 * behind. The LiveOpenTracker is the real one and is shared with the flow, so it must be cleared
 * between tests.
 */
#include "FakeLiveBridge.h"
#include "LiveOpenTracker.h"
#include "LogicMdlCodes.h"
#include "LiveVideoFlow.h"

#include <QStringList>

#include <memory>
#include <QtTest>

namespace {
// A window reduced to its fields: the flow works through the interface, the tests read and set the
// fields directly.
class Win : public ILiveFlowWindow
{
public:
    Win(int index, int hwnd) : m_index(index), m_hwnd(hwnd) {}
    int index() const override { return m_index; }
    int videoHandle() const override { return m_hwnd; }
    PLAYDATA playData() override { return data; }
    void setPlayData(const PLAYDATA &d) override { data = d; }
    int videoState() const override { return state; }
    void setVideoState(int s) override
    {
        state = s;
        // Closing clears the channel data and the live and replay flags. Recording, talk-back,
        // audio, PTZ and zoom are left as they are, so a test that finds them off after a close
        // knows that the flow switched them off.
        if (s == 0) {
            data.streamType = -1;
            data.channel = -1;
            data.deviceId = 0;
            live = replay = false;
        }
    }
    bool isLivePlaying() const override { return live; }
    // Live and replay exclude each other: switching one on clears the other, switching one off
    // leaves the other alone.
    void setLivePlaying(bool on) override { live = on; if (on) replay = false; }
    bool isReplaying() const override { return replay; }
    void setReplaying(bool on) override { replay = on; if (on) live = false; }
    bool isRecording() const override { return recording; }
    void setRecording(bool on) override { recording = on; }
    bool isTalkback() const override { return talk; }
    void setTalkback(bool on) override { talk = on; }
    bool isAudioOn() const override { return audio; }
    void setAudioOn(bool on) override { audio = on; }
    bool isPtzOpen() const override { return ptz; }
    void setPtzOpen(bool on) override { ptz = on; }
    bool isDigitalZoom() const override { return zoom; }
    void setDigitalZoom(bool on) override { zoom = on; }
    void setPlaybackWindow(int f) override { playbackWindow = f; }
    void startPlaybackTimer() override { watch = true; }
    void StopPlayBackTimer() override { watch = false; }
    void setRotationEnabled(bool on) override { rotation = on; }
    // Failures are collected rather than overwritten, so a test can see that each one was reported
    // exactly once.
    void showOpenFailure(OpenFailure why) override { failures << why; }

    int m_index, m_hwnd;
    QList<OpenFailure> failures;
    PLAYDATA data;
    int state = 0;
    bool live = false, replay = false, recording = false, talk = false, audio = false;
    // Rotation starts enabled; the other flags start off. The watch flag tells whether the
    // playback timer is running.
    bool ptz = false, zoom = false, watch = false, rotation = true;
    int playbackWindow = 0;
};

// Notes each request as a short text, a number or name followed by the values worth comparing.
// Tests clear calls before the step they look at, so that the list holds that step alone.
class Port : public FakeLiveBridge
{
public:
    int startRealPlay(const PLAYDATA &d) override
    {
        // The text holds handle, device and channel. The return value is set by the test: 0
        // accepts the request, -1 refuses it.
        calls << QStringLiteral("201 %1 %2 %3").arg(d.hwnd).arg(d.deviceId).arg(d.channel);
        return startResult;
    }
    void stopRealPlay(int hwnd, int stream, int, int, bool keep) override
    {
        calls << QStringLiteral("203 %1 %2").arg(hwnd).arg(keep ? "keep" : "drop");
        // The stream is kept in a list of its own, so the tests that compare call texts need not
        // spell it out.
        stoppedStreams << stream;
    }
    void stopPlayback(int, int, int hwnd, int) override { calls << QStringLiteral("505 %1").arg(hwnd); }
    int startPlayback(int hwnd, int, int, const QByteArray &record, int) override
    {
        // Only the size of the replay record is noted, not its content.
        calls << QStringLiteral("503 %1 %2").arg(hwnd).arg(record.size());
        return startResult;
    }
    // Stream 0 reads the main state; any other number reads the sub state.
    ChannelState channelState(int, int, int stream) override { return stream == 0 ? main : sub; }
    SoundState soundState() override { return sound; }
    void closeSound() override { calls << QStringLiteral("closeSound"); }
    void stopLocalRecord(int, int stream, int) override { calls << QStringLiteral("207 %1").arg(stream); }
    void stopTalk(int, int) override { calls << QStringLiteral("702"); }
    void setWindowPolling(int monitor, int index, int paused) override
    {
        calls << QStringLiteral("poll %1 %2 %3").arg(monitor).arg(index).arg(paused);
    }
    QList<int> stoppedStreams;
    ChannelState main, sub;
};

// Builds the data of a channel to open, on the main stream unless told otherwise. Handle and
// window index are left for the flow to fill in.
PLAYDATA channel(int device, int ch, int stream = 0)
{
    PLAYDATA d;
    d.deviceId = device;
    d.channel = ch;
    d.streamType = stream;
    return d;
}
}

class TestLiveVideoFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<Port> port;
    // Declared here so that tests can ask it directly how many answers a handle still waits for.
    LiveOpenTracker tracker;
    Win w1{1, 101}, w2{2, 102};

    LiveVideoFlow flow()
    {
        // The flow gets a raw pointer to the port and fetches the window list through the
        // callback. It must not outlive the port, which holds because each flow is a local of its
        // test and init() replaces the port between tests.
        return LiveVideoFlow(port.get(), [this] { return QList<ILiveFlowWindow *>{&w1, &w2}; }, &tracker);
    }

private slots:
    void init()
    {
        // Passing the new fake straight to reset() would construct it while the old one still
        // exists, so the old one is destroyed first.
        port.reset();  // one installed fake at a time
        port.reset(new Port);
        tracker.clear();
        // Assigning a fresh window resets every field, while the address given out by flow() stays
        // the same.
        w1 = Win(1, 101);
        w2 = Win(2, 102);
    }

    void openMovesZeroOneTwo()
    {
        LiveVideoFlow f = flow();
        QCOMPARE(f.playOnWindow(&w1, channel(7, 2)), 0);
        // The window is pending as soon as the request is accepted, and its live flag is on
        // although no answer has come yet.
        QCOMPARE(w1.state, 1);
        QVERIFY(w1.live);
        // channel() did not set handle and index, so these values were filled in from the window
        // by the flow.
        QCOMPARE(w1.data.hwnd, 101);
        QCOMPARE(w1.data.windowIndex, 1);
        QVERIFY(!LiveOpenTracker::acceptsNewChannel(w1.state));
        // The arguments are notice code, handle, device, channel and result.
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1), LiveVideoFlow::BecamePlaying);
        QCOMPARE(w1.state, 2);
        // A refused request leaves the window closed and waits for nothing.
        port->startResult = -1;
        QCOMPARE(f.playOnWindow(&w2, channel(7, 3)), -1);
        QCOMPARE(w2.state, 0);
        // A refused request will get no answer. If it stayed counted, a later open on this handle
        // would wait for one too many.
        QCOMPARE(tracker.outstanding(102), 0);
    }

    void failedOpenResetsWithoutStop()
    {
        LiveVideoFlow f = flow();
        f.playOnWindow(&w1, channel(7, 2));
        port->calls.clear();
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 0), LiveVideoFlow::OpenFailed);
        QCOMPARE(w1.state, 0);
        QVERIFY(!w1.live);
        QVERIFY(port->calls.filter(QStringLiteral("203")).isEmpty());  // the registration stays
    }

    // Every open that comes to nothing is told to the window once, with its
    // reason; opens that succeed or are closed on purpose tell nothing.
    void failedOpensAreReportedToTheWindow()
    {
        LiveVideoFlow f = flow();
        port->startResult = -1;
        f.playOnWindow(&w1, channel(7, 2));
        // A request refused at once is reported as DeviceNotLoggedIn; one that is accepted and
        // then answered with a failure, as below, as OpenAnswerFailed.
        QCOMPARE(w1.failures, QList<ILiveFlowWindow::OpenFailure>{ILiveFlowWindow::DeviceNotLoggedIn});

        port->startResult = 0;
        f.playOnWindow(&w2, channel(7, 3));
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 102, 7, 3, -1), LiveVideoFlow::OpenFailed);
        QCOMPARE(w2.failures, QList<ILiveFlowWindow::OpenFailure>{ILiveFlowWindow::OpenAnswerFailed});

        w1.failures.clear();
        w2.failures.clear();
        f.playOnWindow(&w1, channel(7, 2));
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1), LiveVideoFlow::BecamePlaying);
        f.closeWindow(&w1, false);
        f.playOnWindow(&w2, channel(7, 3));
        f.closeWindow(&w2, false);
        // The window was closed before its failure arrived, so there is no open left to report on.
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 102, 7, 3, -1), LiveVideoFlow::NoEffect);
        QVERIFY(w1.failures.isEmpty());
        QVERIFY(w2.failures.isEmpty());
    }

    void closingPendingWindowSendsStopAndIgnoresLateAnswer()
    {
        LiveVideoFlow f = flow();
        // Stream 1 is asked for on purpose: closing resets the window's stream to -1, so the late
        // stop further down can get the right number just from the remembered request.
        f.playOnWindow(&w1, channel(7, 2, 1));
        port->calls.clear();
        f.closeWindow(&w1, false);
        // The user's close drops the registration, so the channel is not to be reopened on this
        // window later.
        QCOMPARE(port->calls.first(), QStringLiteral("203 101 drop"));
        QCOMPARE(w1.state, 0);
        // The late success does not mark it playing; the back end is told again,
        // for the stream that was asked for.
        port->calls.clear();
        port->stoppedStreams.clear();
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1), LiveVideoFlow::StaleStopped);
        QCOMPARE(w1.state, 0);
        // This second stop is sent with "keep", unlike the close before it, which has already
        // dealt with the registration.
        QCOMPARE(port->calls, QStringList{QStringLiteral("203 101 keep")});
        QCOMPARE(port->stoppedStreams, QList<int>{1});

        // Closed and opened with another channel before the first answer.
        f.playOnWindow(&w1, channel(7, 2));
        f.closeWindow(&w1, false);
        f.playOnWindow(&w1, channel(8, 1));
        // The window is pending again, but for 8/1. The success for 7/2 neither marks it playing
        // nor triggers a stop.
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1), LiveVideoFlow::NoEffect);
        QCOMPARE(w1.state, 1);
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 101, 8, 1, 1), LiveVideoFlow::BecamePlaying);
        // An answer for a handle of another grid is not consumed here.
        QCOMPARE(f.onOpenAnswer(LogicCode::StartRealPlay, 555, 8, 1, 1), LiveVideoFlow::NoEffect);
    }

    void closeKeepsSharedRecordingAndTalk()
    {
        LiveVideoFlow f = flow();
        f.playOnWindow(&w1, channel(7, 2));
        f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1);
        f.playOnWindow(&w2, channel(7, 2));
        f.onOpenAnswer(LogicCode::StartRealPlay, 102, 7, 2, 1);
        w1.recording = w2.recording = true;
        w1.talk = true;
        port->main.recording = true;
        port->main.talking = true;
        port->calls.clear();
        f.closeWindow(&w1, false);
        // The second window still shows 7/2 on the same stream, so recording and talk-back go on
        // and just the video of the first is stopped, while its own flags are cleared.
        QCOMPARE(port->calls, QStringList{QStringLiteral("203 101 drop")});
        QVERIFY(!w1.recording && !w1.talk);
        port->calls.clear();
        w2.talk = true;
        f.closeWindow(&w2, false);
        // Now no window shows the channel: the video stops first, then the recording of stream 0,
        // then talk-back. Stream 1 does not record, so there is no 207 for it.
        QCOMPARE(port->calls,
                 (QStringList{QStringLiteral("203 102 drop"), QStringLiteral("207 0"), QStringLiteral("702")}));
        // Closing a closed window does nothing.
        port->calls.clear();
        f.closeWindow(&w2, false);
        QVERIFY(port->calls.isEmpty());
    }

    void streamChangeKeepsRecordingTalkAndSound()
    {
        LiveVideoFlow f = flow();
        f.playOnWindow(&w1, channel(7, 2, 1));
        f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1);
        w1.recording = w1.talk = w1.audio = w1.ptz = true;
        port->main.recording = port->main.talking = true;
        // An open live sound (kind 1) of device 7, channel 2, the channel in the window.
        port->sound = {true, 1, 7, 2, 0};
        port->calls.clear();
        QCOMPARE(f.changeStream(&w1, 0), 0);
        // A stream change is a stop followed by a start on the same handle. No 207, 702 or
        // closeSound may appear, or the user would lose what is running just by changing the
        // stream.
        QCOMPARE(port->calls, (QStringList{QStringLiteral("203 101 drop"), QStringLiteral("201 101 7 2")}));
        QVERIFY(w1.recording && w1.talk && w1.audio && w1.ptz);
        QCOMPARE(w1.data.streamType, 0);
        QCOMPARE(w1.state, 1);

        // The new stream refused (the device went away): the window ends empty
        // and what only it held is stopped, without a second stop of its video.
        f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1);
        port->startResult = -1;
        port->calls.clear();
        // The old stream is stopped by the time the new one is refused, so there is nothing to go
        // back to.
        QCOMPARE(f.changeStream(&w1, 1), -1);
        QCOMPARE(w1.state, 0);
        QVERIFY(!w1.recording && !w1.talk && !w1.audio && !w1.ptz);
        // The one 203 comes from the change itself; the clean-up after the refusal must not send
        // another.
        QCOMPARE(port->calls.filter(QStringLiteral("203")).size(), 1);
        QVERIFY(port->calls.contains(QStringLiteral("207 0")));
        QVERIFY(port->calls.contains(QStringLiteral("702")));
        QVERIFY(port->calls.contains(QStringLiteral("closeSound")));
    }

    void viewRotationResumesOnClose()
    {
        LiveVideoFlow f = flow();
        f.setViewRunning(true);
        // This number comes back as the first value of the poll text; the second is the window
        // index and the last is 0 for running.
        f.setMonitorMode(2);
        f.playOnWindow(&w2, channel(7, 2));
        f.onOpenAnswer(LogicCode::StartRealPlay, 102, 7, 2, 1);
        f.pauseRotation(&w2);
        QVERIFY(!w2.rotation);
        w2.ptz = true;
        port->calls.clear();
        // PTZ is still open on the window, so it is not free and rotation stays paused.
        f.resumeRotationIfFree(&w2);
        QVERIFY(port->calls.isEmpty());
        f.closeWindow(&w2, false);
        QVERIFY(w2.rotation);
        // Closing the window ends the hold that PTZ had on it, and the poll is resumed ahead of
        // the other calls of the close.
        QCOMPARE(port->calls.first(), QStringLiteral("poll 2 2 0"));
    }

    void instantReplayFlow()
    {
        LiveVideoFlow f = flow();
        f.playOnWindow(&w1, channel(7, 2));
        f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1);
        port->calls.clear();
        QCOMPARE(f.startInstantReplay(&w1, 1800000000), 0);
        // Live video stops before the playback starts on the same handle. 616 is the size of the
        // record describing the last minute.
        QCOMPARE(port->calls, (QStringList{QStringLiteral("203 101 drop"), QStringLiteral("503 101 616")}));
        QVERIFY(w1.replay && w1.watch);
        QCOMPARE(w1.state, 1);
        // The channel survives the move from live to replay, although state 0 would have reset it
        // to -1; the answer below is matched by it.
        QCOMPARE(w1.data.channel, 2);
        // The 503 notice carries the handle; the window becomes a playback window.
        QCOMPARE(f.onOpenAnswer(LogicCode::StartPlayback, 101, 7, 2, 1), LiveVideoFlow::BecamePlaying);
        QCOMPARE(w1.playbackWindow, 1);
        port->calls.clear();
        f.closeWindow(&w1, false);
        // A replaying window is stopped with 505, the playback stop, where a live one gets 203.
        QCOMPARE(port->calls.first(), QStringLiteral("505 101"));
        QVERIFY(!w1.watch);
        QCOMPARE(w1.playbackWindow, 0);
        // Refused: back to closed, watch stopped.
        f.playOnWindow(&w1, channel(7, 2));
        f.onOpenAnswer(LogicCode::StartRealPlay, 101, 7, 2, 1);
        // The open before this has to succeed, so the refusal is set just ahead of the replay
        // request. The live video is given up for the replay, which is why the window ends closed
        // rather than live.
        port->startResult = -1;
        QCOMPARE(f.startInstantReplay(&w1, 1800000000), -1);
        QCOMPARE(w1.state, 0);
        QVERIFY(!w1.watch);
    }
};

// Win is a plain object and not a widget, so a main without a GUI will do.
QTEST_GUILESS_MAIN(TestLiveVideoFlow)
#include "tst_LiveVideoFlow.moc"
