/*
 * Moves each window between closed, requested and playing, and sends the matching start and stop
 * calls through the bridge. playOnWindow and startInstantReplay put a window in state 1 and queue
 * the accepted request with the tracker. onOpenAnswer later lets the tracker judge the answer and
 * then marks the window as playing, resets it or stops a stream nobody shows. closeWindow gathers
 * what the window, its channel and the other windows are doing and leaves it to LiveCloseRules
 * what ends besides the video; changeStream is built from a close and a new play.
 */
#include "LiveVideoFlow.h"
#include "LogicMdlCodes.h"

#include "InstantReplayRecord.h"
#include "LiveCloseRules.h"
#include "LiveOpenTracker.h"

LiveVideoFlow::LiveVideoFlow(LiveBridge *bridge, Windows windows, LiveOpenTracker *tracker)
    : m_bridge(bridge), m_windows(std::move(windows)),
      m_tracker(tracker ? tracker : &LiveOpenTracker::instance())
{
}

LiveBridge *LiveVideoFlow::port() const
{
    return m_bridge ? m_bridge : LiveBridge::instance();
}

ILiveFlowWindow *LiveVideoFlow::windowByHandle(int hwnd) const
{
    // Zero and negative handles match no window, even if a window reports such a value.
    if (hwnd <= 0)
        return nullptr;
    for (ILiveFlowWindow *w : m_windows())
        if (w && w->videoHandle() == hwnd)
            return w;
    return nullptr;
}

int LiveVideoFlow::playOnWindow(ILiveFlowWindow *w, const PLAYDATA &data)
{
    if (!w)
        return -1;
    PLAYDATA d = data;
    // The handle and index come from the window, whatever the caller put in the data, since
    // answers are matched to windows by handle.
    d.hwnd = w->videoHandle();
    d.windowIndex = w->index();
    w->setPlayData(d);
    w->setVideoState(1);
    w->setLivePlaying(true);
    const int r = port()->startRealPlay(d);
    if (r < 0) {
        w->setVideoState(0);
        w->showOpenFailure(ILiveFlowWindow::DeviceNotLoggedIn);
        return r;
    }
    // Only an accepted request is queued. An entry for a refused one would count as the newest
    // request of the handle and spoil the matching of later answers.
    m_tracker->requestSent(d.hwnd, LiveOpenTracker::Live, d.deviceId, d.channel, d.streamType);
    return r;
}

void LiveVideoFlow::pauseRotation(ILiveFlowWindow *w)
{
    if (!m_viewRunning || !w)
        return;
    w->setRotationEnabled(false);
    port()->setWindowPolling(m_monitorMode, w->index(), 1);
}

void LiveVideoFlow::resumeRotationIfFree(ILiveFlowWindow *w)
{
    if (!m_viewRunning || !w)
        return;
    // One remaining use is enough to hold the rotation back, so this can be called whenever one of
    // them ends without checking the others first.
    if (w->isPtzOpen() || w->isRecording() || w->isReplaying() || w->isDigitalZoom()
        || w->isTalkback() || w->isAudioOn())
        return;
    w->setRotationEnabled(true);
    port()->setWindowPolling(m_monitorMode, w->index(), 0);
}

void LiveVideoFlow::closeWindow(ILiveFlowWindow *w, bool keep, CloseMode mode)
{
    if (!w || w->videoState() == 0)
        return;
    // In a stream change the window goes straight back to playing, so its rotation setting is left
    // as it is.
    if (m_viewRunning && mode != Reopen) {
        w->setRotationEnabled(true);
        port()->setWindowPolling(m_monitorMode, w->index(), 0);
    }
    const PLAYDATA d = w->playData();
    const int state = w->videoState();
    if (mode != AfterFailedOpen && (state == 2 || state == 1)) {
        // The replay flag is tested first, so a window that has both flags set gets the playback
        // stop and not the live one.
        if (w->isReplaying()) {
            w->StopPlayBackTimer();
            port()->stopPlayback(d.deviceId, d.channel, d.hwnd, d.streamType);
        } else if (w->isLivePlaying()) {
            port()->stopRealPlay(d.hwnd, d.streamType, d.channel, d.deviceId, keep);
        }
    }
    if (mode == Reopen) {
        w->setVideoState(0);
        w->setDigitalZoom(false);
        w->setPlaybackWindow(0);
        return;
    }
    const LiveBridge::ChannelState mine = port()->channelState(d.deviceId, d.channel, d.streamType);
    // The two streams are numbered 0 and 1, so 1 - streamType names the other one. A recording may
    // run on the stream that is not shown, which is why both are looked up.
    const LiveBridge::ChannelState other =
        port()->channelState(d.deviceId, d.channel, 1 - d.streamType);

    LiveCloseRules::Closing c;
    c.deviceId = d.deviceId;
    c.channel = d.channel;
    c.streamType = d.streamType;
    c.hwnd = d.hwnd;
    // The flags have to be read before the reset at the end of this method clears them.
    c.recordingFlag = w->isRecording();
    c.talkbackFlag = w->isTalkback();
    c.audioFlag = w->isAudioOn();
    c.recordingOnThisStream = mine.recording;
    c.recordingOnOtherStream = other.recording;
    c.talkingOnThisStream = mine.talking;
    QList<LiveCloseRules::Shown> others;
    for (ILiveFlowWindow *o : m_windows()) {
        // The closing window is left out, or it would count as another viewer of its own channel.
        // Windows that are not playing do not count either.
        if (!o || o == w || !o->isPlaying())
            continue;
        const PLAYDATA od = o->playData();
        others.append({od.deviceId, od.channel, od.streamType, o->isAudioOn()});
    }
    const LiveBridge::SoundState s = port()->soundState();
    LiveCloseRules::SoundOutput sound;
    sound.open = s.open;
    sound.kind = s.kind;
    sound.deviceId = s.deviceId;
    sound.channel = s.channel;
    sound.hwnd = s.hwnd;
    // The rules only decide; the calls below carry out each stop they ask for. A recording can be
    // stopped on either stream, independently of the other.
    const LiveCloseRules::Result r = LiveCloseRules::decide(c, others, m_planEdit, sound);
    if (r.closeSound)
        port()->closeSound();
    if (r.stopRecordThisStream)
        port()->stopLocalRecord(d.channel, d.streamType, d.deviceId);
    if (r.stopRecordOtherStream)
        port()->stopLocalRecord(d.channel, 1 - d.streamType, d.deviceId);
    if (r.stopTalk)
        port()->stopTalk(d.deviceId, d.channel);

    // Reached for a failed open too: that mode skips the video stop above but still goes through
    // the rules and this full reset.
    w->setVideoState(0);
    w->setDigitalZoom(false);
    w->setRecording(false);
    w->setTalkback(false);
    w->setPtzOpen(false);
    w->setPlaybackWindow(0);
    w->setAudioOn(false);
}

int LiveVideoFlow::changeStream(ILiveFlowWindow *w, int stream)
{
    // Only live video can change its stream; a replay or an unused window is turned down before
    // anything is closed.
    if (!w || !w->isLivePlaying())
        return -1;
    const PLAYDATA old = w->playData();
    closeWindow(w, false, Reopen);
    PLAYDATA d = old;
    d.streamType = stream;
    const int r = playOnWindow(w, d);
    if (r < 0) {
        // Nothing plays any more: what the window held ends as with any close
        // (its video was stopped already, so no second stop goes out).
        w->setPlayData(old);
        // A refused play leaves the state at 0, where closeWindow returns at once. Raising it to 1
        // lets the close run in full, and the restored data makes it look at the stream the window
        // had before.
        w->setVideoState(1);
        closeWindow(w, false);
    }
    return r;
}

int LiveVideoFlow::startInstantReplay(ILiveFlowWindow *w, qint64 nowSeconds)
{
    if (!w)
        return -1;
    // Copied before the close and written back after it, so the replay runs on the same device,
    // channel and stream as the live video.
    const PLAYDATA d = w->playData();
    closeWindow(w, false);
    // Has to follow the close, which switches the rotation back on while a view runs.
    pauseRotation(w);
    w->setVideoState(1);
    w->setPlayData(d);
    w->setReplaying(true);
    w->startPlaybackTimer();
    const int r = port()->startPlayback(d.hwnd, d.channel, d.deviceId,
                                        InstantReplayRecord::make(nowSeconds), d.streamType);
    // On a refusal the timer started above is stopped again and no request is queued, since no
    // answer is to be matched.
    if (r < 0) {
        w->setVideoState(0);
        w->StopPlayBackTimer();
        return r;
    }
    m_tracker->requestSent(d.hwnd, LiveOpenTracker::Replay, d.deviceId, d.channel, d.streamType);
    return r;
}

LiveVideoFlow::AnswerEffect LiveVideoFlow::onOpenAnswer(int code, int hwnd, int deviceId,
                                                        int channel, int result)
{
    if (code != LogicCode::StartRealPlay && code != LogicCode::StartPlayback)
        return NoEffect;
    const LiveOpenTracker::Kind kind = code == LogicCode::StartRealPlay ? LiveOpenTracker::Live : LiveOpenTracker::Replay;
    // Every grid hears every answer; only the one holding the handle settles it.
    ILiveFlowWindow *w = windowByHandle(hwnd);
    if (!w)
        return NoEffect;
    // The tracker gets a snapshot of the window as it is now, which may already differ from what
    // it was when the request went out.
    const PLAYDATA d = w->playData();
    LiveOpenTracker::Window state;
    state.videoState = w->videoState();
    state.deviceId = d.deviceId;
    state.channel = d.channel;
    state.replay = w->isReplaying();
    int stream = 0;
    // Asked only once the window is found: the call consumes the queued request, so a grid without
    // this handle must not use up an entry that another grid needs.
    const LiveOpenTracker::Action a =
        m_tracker->answerArrived(hwnd, kind, deviceId, channel, result, state, &stream);
    switch (a) {
    case LiveOpenTracker::MarkPlaying:
        w->setVideoState(2);
        // Marks the window as showing playback; closeWindow sets this back to 0 in every mode.
        if (kind == LiveOpenTracker::Replay)
            w->setPlaybackWindow(1);
        return BecamePlaying;
    case LiveOpenTracker::CloseLocally:
        if (kind == LiveOpenTracker::Live) {
            closeWindow(w, false, AfterFailedOpen);
            w->showOpenFailure(ILiveFlowWindow::OpenAnswerFailed);
        }
        return OpenFailed;
    case LiveOpenTracker::StopStale:
        // The stop uses the stream of the matched request and the channel of the answer, because
        // the window's own play data may describe something else by now.
        if (kind == LiveOpenTracker::Live)
            port()->stopRealPlay(hwnd, stream, channel, deviceId, true);
        else
            port()->stopPlayback(deviceId, channel, hwnd, stream);
        return StaleStopped;
    case LiveOpenTracker::Ignore:
        break;
    }
    return NoEffect;
}
