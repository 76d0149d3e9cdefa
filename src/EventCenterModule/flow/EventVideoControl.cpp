/*
 * Turns the user's clicks, two timers and the port's answers into calls on the port and signals
 * for the pane. Play starts a one-second timer that feeds the watch until the watch, an answer or
 * a stop ends it; save starts a short single-shot timer that then starts the download. These paths
 * share the current event, the handle and the downloading flag. Ranges are worked out anew from
 * the event's alarm time at each use, so a running download has to be stopped before another event
 * is set, or the stop would name the wrong range.
 */
#include "EventVideoControl.h"

#include "AlarmNoticeView.h"
#include "AlarmVideoRange.h"
#include "RecordNoticeView.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QTimer>

EventVideoControl::EventVideoControl(AlarmVideoPort *port, QObject *parent) : QObject(parent), m_port(port)
{
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(WatchIntervalMs);
    connect(m_playTimer, &QTimer::timeout, this, &EventVideoControl::playTimeCalcSlot);
    m_downloadDelay = new QTimer(this);
    m_downloadDelay->setSingleShot(true);
    m_downloadDelay->setInterval(DownloadDelayMs);
    connect(m_downloadDelay, &QTimer::timeout, this, &EventVideoControl::runPendingDownload);
    connect(m_port, &AlarmVideoPort::answered, this, &EventVideoControl::onSlotReceiveMessage);
}

bool EventVideoControl::busy(AlarmVideoPort::State *out) const
{
    // The state is written to out even when nothing is open, so a caller may read its fields
    // whatever the result.
    const AlarmVideoPort::State s = m_port->state(AlarmVideoPort::DevicePlayback, m_handle);
    if (out)
        *out = s;
    return s.anyOpen();
}

// Start, stop and the matching of answers all take their range from here, which is what makes
// their begin and end compare equal. False means that the alarm time gives no range.
bool EventVideoControl::downloadRange(RecordAttribute *out) const
{
    return AlarmVideoRange::around(Utf8Text::read(m_event.alarmTime), AlarmVideoRange::DownloadSpan,
                                   AlarmVideoRange::DownloadSpan, out);
}

void EventVideoControl::onClickedPlayVideo()
{
    if (!stored()) {
        emit paneIdle(true);
        return;
    }
    // A second click while this handle is open must not reset the watch or ask about other
    // playbacks.
    if (busy())
        return;
    RecordAttribute range;
    const QString alarmTime = Utf8Text::read(m_event.alarmTime);
    const bool keeps = m_port->keepsAlarmVideo(m_event.dev);
    const int before = keeps ? AlarmVideoRange::PaneBefore : AlarmVideoRange::EventPaneBefore;
    if (!AlarmVideoRange::around(alarmTime, before, AlarmVideoRange::PaneAfter, &range)) {
        // No request carries the times of an invalid date.
        emit paneIdle(false);
        ZMessageBox::showMessage(tr("The alarm time \"%1\" is not valid, its recording cannot be played!")
                                     .arg(alarmTime),
                                 ZMessageBox::Ok);
        return;
    }
    // This handle's own playback was ruled out above, so what still runs on the channel was
    // started elsewhere, and the user is asked first.
    if (m_port->channelPlaybackRuns(m_event.dev, m_event.chan)) {
        const int answer = ZMessageBox::showMessage(tr("Playing at the other places, Force to start?"),
                                                    ZMessageBox::Yes | ZMessageBox::No);
        if (!(answer & ZMessageBox::Yes)) {
            emit paneIdle(true);
            return;
        }
        // Handle 0 with a last argument of 1 goes with stopping by device and channel; the pane's
        // own stop passes its handle and 0.
        m_port->stopPlayback(0, m_event.dev, m_event.chan, 1);
    }
    // The port's play time and the watch are both cleared before the first tick, so the new
    // playback is not judged by the position of an earlier one.
    m_port->forgetPlayTime(m_handle);
    m_watch.reset();
    m_playTimer->start();
    // The record the back end takes: a range record, not a zero one.
    const RecordAttribute built = RecordAttribute::forRange(range.begin, range.end);
    // The device decides which pair of calls is used, and the stop has to choose by the same test.
    // This object's address goes along as a number, the same at start and stop.
    if (keeps)
        m_port->startAlarmRecord(m_handle, m_event.dev, m_event.chan, built, reinterpret_cast<intptr_t>(this));
    else
        m_port->startPlayback(m_handle, m_event.dev, m_event.chan, built);
    emit paneRepaint();
}

void EventVideoControl::endWatch()
{
    m_playTimer->stop();
    m_watch.reset();
}

// Ends the download as well as the playback, a waiting one included. The watch and a lost device
// come through here too, so they stop both.
void EventVideoControl::onSlotStopCurrentPlayback()
{
    onSlotStopSavePlayback();
    if (m_port->keepsAlarmVideo(m_event.dev)) {
        m_port->stopAlarmRecord(m_handle, m_event.dev, m_event.chan, reinterpret_cast<intptr_t>(this));
    } else if (busy()) {
        m_port->stopPlayback(m_handle, m_event.dev, m_event.chan, 0);
        m_port->closeRecordSearch(m_event.dev, m_event.chan);
    }
    endWatch();
    emit paneIdle(false);
    emit paneRepaint();
}

void EventVideoControl::playTimeCalcSlot()
{
    // The predicate tells the watch that playback is paused, has a changed speed or runs below 25:
    // speed 12 gives true, speed 50 with neither flag set gives false.
    const bool end = m_watch.tick(m_port->playTime(m_handle), [this] {
        AlarmVideoPort::State s;
        busy(&s);
        return s.paused == 1 || s.speedChanged == 1 || s.speed < NormalSpeed;
    });
    if (end)
        onSlotStopCurrentPlayback();
}

void EventVideoControl::onSlotCapturePlayback()
{
    if (!stored()) {
        emit paneIdle(false);
        return;
    }
    if (busy()) {
        emit captureFlashShown(true);
        m_port->capture(m_handle, m_event.dev, m_event.chan, m_port->captureFolder());
    }
    // Scheduled even when nothing was open to capture; it then merely signals a hidden flash once
    // more.
    QTimer::singleShot(FlashMs, this, &EventVideoControl::captureShotFlash);
}

void EventVideoControl::captureShotFlash()
{
    emit captureFlashShown(false);
}

void EventVideoControl::onSlotSavePlayback()
{
    if (!stored()) {
        emit paneIdle(false);
        return;
    }
    RecordAttribute range;
    // The range is checked here, while the user can still be told; runPendingDownload works it out
    // again and gives up silently.
    if (!downloadRange(&range)) {
        emit savingShown(false);
        ZMessageBox::showMessage(tr("The alarm time \"%1\" is not valid, its recording cannot be downloaded!")
                                     .arg(Utf8Text::read(m_event.alarmTime)),
                                 ZMessageBox::Ok);
        return;
    }
    // Unlike play, this stops the channel's playback without asking, the pane's own included.
    if (m_port->channelPlaybackRuns(m_event.dev, m_event.chan))
        m_port->stopPlayback(0, m_event.dev, m_event.chan, 1);
    // Starting a running timer restarts it, so several quick clicks lead to one download.
    m_downloadDelay->start();
}

bool EventVideoControl::hasPendingDownload() const
{
    return m_downloadDelay->isActive();
}

void EventVideoControl::runPendingDownload()
{
    // The call may also come from outside the timer; stopping it keeps the same request from
    // running twice.
    m_downloadDelay->stop();
    RecordAttribute range;
    if (!stored() || !downloadRange(&range))
        return;
    // Set before the call, so that an answer delivered during it has the last word.
    m_downloading = true;
    m_port->startDownload(m_event.dev, m_event.chan, RecordAttribute::forRange(range.begin, range.end),
                          m_port->videoFolder());
}

void EventVideoControl::onSlotStopSavePlayback()
{
    m_downloadDelay->stop();
    RecordAttribute range;
    // Only this alarm's own running download is stopped.
    if (m_downloading && downloadRange(&range))
        m_port->stopDownload(m_event.dev, m_event.chan, RecordAttribute::forRange(range.begin, range.end));
    // Cleared and signalled even when no download ran, so the saving mark goes in every case.
    m_downloading = false;
    emit savingShown(false);
}

// An answer counts only if device, channel, begin and end all match; one for the same channel with
// another range is ignored.
bool EventVideoControl::isOurDownload(const void *recording, int deviceId, int channel) const
{
    RecordAttribute range;
    if (!recording || !stored() || !downloadRange(&range))
        return false;
    const RecordAttribute answered = RecordAttribute::fromBytes(recording);
    return deviceId == m_event.dev && channel == m_event.chan && answered.begin == range.begin
           && answered.end == range.end;
}

void EventVideoControl::onSlotReceiveMessage(const NoticeView &answer)
{
    const RecordNoticeView view = answer.as<RecordNoticeView>();
    const int code = view.code();
    // Handle 0 means that the pane has none, so answers carrying 0 are not taken as its own.
    const bool mine = m_handle > 0 && view.playHandle() == m_handle;
    const bool ok = view.succeeded();
    const bool ours = (code == LogicCode::StartDownload || code == LogicCode::StopDownload
                       || code == LogicCode::DownloadProgress)
                      && isOurDownload(view.recordingCopy(), view.deviceId(), view.channelFromOne());
    const int percent = view.downloadPercent();

    // A successful start needs no branch, because the timer has been running since the click.
    if (code == LogicCode::StartPlayback && mine && !ok) {
        endWatch();
        emit paneIdle(false);
        ZMessageBox::showMessage(tr("play record failed or have no record!"), ZMessageBox::Ok);
    } else if ((code == LogicCode::StopPlayback || code == LogicCode::PlaybackEnded) && mine) {
        endWatch();
        emit paneIdle(false);
    } else if (code == LogicCode::StartDownload && ours) {
        // A refused start takes back the flag that runPendingDownload set in advance.
        m_downloading = ok;
        emit savingShown(ok);
    } else if (code == LogicCode::StopDownload && ours) {
        m_downloading = false;
        emit savingShown(false);
    } else if (code == LogicCode::DownloadProgress && ours && percent > 99) {
        // At 100 percent the download is ended by an explicit stop, which also clears the flag and
        // the mark.
        onSlotStopSavePlayback();
    }
}

void EventVideoControl::onSlotHandleDisconnect(int deviceId)
{
    if (stored() && deviceId == m_event.dev)
        onSlotStopCurrentPlayback();
}
