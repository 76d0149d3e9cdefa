/*
 * Plays the recording around an alarm and keeps the control bar in step with it. Each play, pause
 * or stop first picks one of two roads from the record's device, a kept alarm recording or a
 * device playback, and then calls the port with the surface's handle. The port's answers return
 * through one slot, while a timer feeds the play time to a watch that can end the playback. A
 * stored picture, grey or grabbed, is painted over the surface through an event filter.
 */
#include "EventRecordvideoWidget.h"

#include "AlarmVideoRange.h"
#include "AlarmVideoSurface.h"
#include "CCommonAlarmVideoPort.h"
#include "DeviceNoticeView.h"
#include "PlayCtrlBar.h"
#include "RecordNoticeView.h"
#include "AlarmNoticeView.h"
#include "Utf8Text.h"
#include "VideoSurfaceRegistry.h"
#include "ZMessageBox.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor kGrey(QStringLiteral("#606060"));
}  // namespace

EventRecordvideoWidget::EventRecordvideoWidget(QWidget *parent, AlarmVideoPort *port) : QWidget(parent)
{
    if (!port) {
        m_ownPort = std::make_unique<CCommonAlarmVideoPort>();
        port = m_ownPort.get();
    }
    m_port = port;
    QVBoxLayout *layout = nullptr;
    m_surface = AlarmVideoSurface::addTo(this, &layout, &m_handle);
    // Sends the surface's paint events through eventFilter, which is where the stored picture gets
    // drawn.
    m_surface->installEventFilter(this);
    m_seek = new QSlider(Qt::Horizontal, this);
    m_seek->setFixedSize(200, 20);
    m_seek->hide();
    m_bar = new PlayCtrlBar(this);
    m_bar->setBarType(PlayCtrlBar::AlarmRecordBar);
    layout->addWidget(m_bar);
    // An ordinary child over the surface: no native window of its own.
    m_savingMark = new QLabel(m_surface);
    m_savingMark->setFixedSize(20, 20);
    m_savingMark->setPixmap(QPixmap(QStringLiteral(":/common/rec")));
    m_savingMark->setStyleSheet(QStringLiteral("QLabel{ background:transparent; }"));
    m_savingMark->move(2, 2);
    m_savingMark->hide();
    m_playTimer = new QTimer(this);
    m_playTimer->setInterval(WatchIntervalMs);

    connect(m_playTimer, &QTimer::timeout, this, &EventRecordvideoWidget::playTimeSlot);
    connect(m_seek, &QSlider::sliderMoved, this, &EventRecordvideoWidget::onSlotSeekPlayingFunc);
    connect(m_bar, &PlayCtrlBar::onSignalStart, this, &EventRecordvideoWidget::onClickedPlay);
    connect(m_bar, &PlayCtrlBar::onSignalPause, this, &EventRecordvideoWidget::onClickedPause);
    connect(m_bar, &PlayCtrlBar::onSignalStop, this, &EventRecordvideoWidget::onClickedStop);
    connect(m_bar, &PlayCtrlBar::onSignalPrev, this, &EventRecordvideoWidget::onClickedPrev);
    connect(m_bar, &PlayCtrlBar::onSignalBack, this, &EventRecordvideoWidget::onClickedBack);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedAdd, this, &EventRecordvideoWidget::onClickedSpeedAdd);
    connect(m_bar, &PlayCtrlBar::onSignalSpeedSub, this, &EventRecordvideoWidget::onClickedSpeedSub);
    connect(m_bar, &PlayCtrlBar::onSignalSaveAs, this, &EventRecordvideoWidget::onClickedSaveAs);
    connect(m_bar, &PlayCtrlBar::onSignalZoom, this, &EventRecordvideoWidget::onClickedZoom);
    connect(m_bar, &PlayCtrlBar::volumeChanged, this, &EventRecordvideoWidget::onSliderValueChanged);
    // The signal is connected to the object's own slot in the same thread, so the bar is refreshed
    // before the emit returns.
    connect(this, &EventRecordvideoWidget::freshPlaybackButtonStatus, this,
            &EventRecordvideoWidget::onSlotFreshPlaybackButtonStatus);
    connect(m_port, &AlarmVideoPort::answered, this, &EventRecordvideoWidget::onSlotReceiveNotify);
}

EventRecordvideoWidget::~EventRecordvideoWidget()
{
    VideoSurfaceRegistry::instance().unregisterSurface(m_handle);
}

// Worked out afresh on each call from m_event.dev, so replacing the record can change the road.
// Whatever runs for the old record must therefore be stopped before m_event changes.
AlarmVideoPort::Kind EventRecordvideoWidget::road() const
{
    return m_port->keepsAlarmVideo(m_event.dev) ? AlarmVideoPort::AlarmRecord : AlarmVideoPort::DevicePlayback;
}

AlarmVideoPort::State EventRecordvideoWidget::state(AlarmVideoPort::Kind kind) const
{
    return m_port->state(kind, m_handle);
}

void EventRecordvideoWidget::frame(bool grey)
{
    if (grey) {
        // A pixmap with a zero side is null, and eventFilter ignores a null picture. The minimum
        // of 1 keeps the grey valid while the surface has no size.
        m_framePicture = QPixmap(qMax(1, m_surface->width()), qMax(1, m_surface->height()));
        m_framePicture.fill(kGrey);
    } else {
        // The pane's own surface, not a grab of the screen.
        m_framePicture = m_surface->grab();
    }
}

void EventRecordvideoWidget::showSaving(bool saving)
{
    m_saving = saving;
    m_savingMark->setVisible(saving);
}

void EventRecordvideoWidget::setEvent(EventDBInfo *event)
{
    if (!event)
        return;
    // Must come before the copy: the stop takes its road, device and channel from the old m_event.
    onClickedStop();
    m_event = *event;
}

void EventRecordvideoWidget::playChannel(int deviceId, int channel)
{
    m_event.dev = deviceId;
    m_event.chan = channel;
    onClickedPlay();
}

// Validates the time and channel first, then acts on the current state: a changed speed goes back
// to normal, a paused playback resumes, and only a playback that is not open is started anew. The
// order matters, since a playback that is both paused and at a changed speed only gets the speed
// reset from this click.
void EventRecordvideoWidget::onClickedPlay()
{
    RecordAttribute range;
    const QString alarmTime = Utf8Text::read(m_event.alarmTime);
    if (!AlarmVideoRange::around(alarmTime, AlarmVideoRange::PaneBefore, AlarmVideoRange::PaneAfter, &range)) {
        // No request carries the times of an invalid date.
        m_statusFlag = false;
        QTimer::singleShot(StatusDelayMs, this, &EventRecordvideoWidget::onSlotUpdatePlayStatus);
        ZMessageBox::showMessage(tr("The alarm time \"%1\" is not valid, its recording cannot be played!")
                                     .arg(alarmTime),
                                 ZMessageBox::Ok);
        return;
    }
    if (!m_port->knowsChannel(m_event.dev, m_event.chan)) {
        m_statusFlag = false;
        // Fires from the event loop about 100 ms later and applies m_statusFlag, false here, to
        // the bar, so it shows that nothing plays.
        QTimer::singleShot(StatusDelayMs, this, &EventRecordvideoWidget::onSlotUpdatePlayStatus);
        return;
    }
    const AlarmVideoPort::Kind kind = road();
    const bool keptPaused = state(AlarmVideoPort::AlarmRecord).isPaused();
    const AlarmVideoPort::State s = state(AlarmVideoPort::DevicePlayback);
    if (s.isSpeedChanged()) {
        m_port->normal(m_handle);
    } else if (s.isPaused() || keptPaused) {
        m_watch.restartSampling();
        m_playTimer->start();
        // pauseAlarmRecord takes the direction as a flag, false meaning resume. pausePlayback has
        // no such flag: the same call serves here to resume and in onClickedPause to pause.
        if (kind == AlarmVideoPort::AlarmRecord)
            m_port->pauseAlarmRecord(m_event.dev, m_event.chan, false);
        else
            m_port->pausePlayback(m_handle, m_event.dev, m_event.chan);
    } else if (!s.isOpen()) {
        // Another window's playback of this channel gives way first.
        if (m_port->channelPlaybackRuns(m_event.dev, m_event.chan))
            m_port->stopPlayback(0, m_event.dev, m_event.chan, 1);
        frame(true);
        // playTimeSlot reads the play time by this same handle, so the old value is dropped before
        // the timer starts.
        m_port->forgetPlayTime(m_handle);
        m_watch.restartSampling();
        m_playTimer->start();
        if (kind == AlarmVideoPort::AlarmRecord)
            m_port->startAlarmRecord(m_handle, m_event.dev, m_event.chan, range, requester());
        else
            m_port->startPlayback(m_handle, m_event.dev, m_event.chan, range);
        m_bar->setPlayState(true);
    }
    // The slot rereads the port's device playback state and so has the last word over
    // setPlayState(true) above. The StartPlayback answer for this handle sets the bar again from
    // the actual result.
    emit freshPlaybackButtonStatus(m_handle);
}

void EventRecordvideoWidget::onClickedPause()
{
    if (road() == AlarmVideoPort::AlarmRecord) {
        m_port->pauseAlarmRecord(m_event.dev, m_event.chan, true);
    } else {
        const AlarmVideoPort::State s = state(AlarmVideoPort::DevicePlayback);
        if (s.isOpen() || s.isPaused()) {
            // Only a device playback stops the timer here. On the kept-recording road it keeps
            // ticking, and playTimeSlot tells the watch about the pause through its callback.
            m_playTimer->stop();
            m_port->pausePlayback(m_handle, m_event.dev, m_event.chan);
        }
    }
    // Grabs the surface as it looks now, so later repaints show the paused picture.
    frame(false);
    emit freshPlaybackButtonStatus(m_handle);
}

void EventRecordvideoWidget::onClickedStop()
{
    // Taken before the stop request, because it must tell what was open and whether it had sound;
    // the port may report something else once the stop is sent.
    AlarmVideoPort::State s;
    if (road() == AlarmVideoPort::AlarmRecord) {
        s = state(AlarmVideoPort::AlarmRecord);
        m_port->stopAlarmRecord(m_handle, m_event.dev, m_event.chan, requester());
    } else {
        s = state(AlarmVideoPort::DevicePlayback);
        m_port->stopPlayback(m_handle, m_event.dev, m_event.chan, 0);
        if (m_saving)
            m_port->stopSaveVideo(m_handle);
    }
    // With nothing open, the timer and the watch stay as they are.
    if (s.anyOpen()) {
        m_playTimer->stop();
        m_watch.reset();
    }
    m_bar->setPlayState(false);
    showSaving(false);
    if (s.hasSound()) {
        m_port->closeSound();
        m_bar->setSoundMuteFlag(true);
    }
    m_bar->onSlotSpeedValue(NormalSpeed);
    m_statusFlag = false;
    frame(true);
    QTimer::singleShot(StatusDelayMs, this, &EventRecordvideoWidget::onSlotRefreshPlayScreenFunc);
}

void EventRecordvideoWidget::step(bool backward)
{
    if (!state(AlarmVideoPort::DevicePlayback).anyOpen())
        return;
    m_port->step(m_handle, backward);
    frame(false);
}

void EventRecordvideoWidget::onClickedPrev()
{
    step(false);
}

void EventRecordvideoWidget::onClickedBack()
{
    step(true);
}

void EventRecordvideoWidget::speed(bool faster)
{
    if (!state(AlarmVideoPort::DevicePlayback).isOpen())
        return;
    if (faster)
        m_port->faster(m_handle);
    else
        m_port->slower(m_handle);
    // Asks the port again after the request, so the bar shows the speed reported there and not one
    // calculated here.
    m_bar->onSlotSpeedValue(state(AlarmVideoPort::DevicePlayback).speed);
}

void EventRecordvideoWidget::onClickedSpeedAdd()
{
    speed(true);
}

void EventRecordvideoWidget::onClickedSpeedSub()
{
    speed(false);
}

void EventRecordvideoWidget::onClickedSaveAs()
{
    if (!state(AlarmVideoPort::DevicePlayback).isOpen())
        return;
    if (m_saving)
        m_port->stopSaveVideo(m_handle);
    else
        m_port->saveVideo(m_handle, m_port->videoFolder());
    // Flips the flag only after the branch above has used it to choose between starting and
    // stopping.
    showSaving(!m_saving);
}

void EventRecordvideoWidget::onClickedZoom() {}

void EventRecordvideoWidget::onSliderValueChanged(int value)
{
    // Sound held by another window is closed first, even if this pane turns out to have no open
    // playback to take it over.
    const int soundHandle = m_port->soundHandle();
    if (soundHandle > 0 && soundHandle != m_handle)
        m_port->closeSound();
    const AlarmVideoPort::State s = state(AlarmVideoPort::DevicePlayback);
    // Without an open device playback there is nothing to set a volume on, so the bar returns to
    // mute and hides its slider.
    if (!s.isOpen()) {
        m_bar->setSoundMuteFlag(true);
        m_bar->onSlotHideVolumeSlider();
        return;
    }
    if (!s.hasSound())
        m_port->openSound(m_handle);
    m_port->setVolume(m_handle, value);
}

void EventRecordvideoWidget::onSlotFreshPlaybackButtonStatus(long hwnd)
{
    if (hwnd <= 0)
        return;
    const AlarmVideoPort::State s = m_port->state(AlarmVideoPort::DevicePlayback, int(hwnd));
    // "Playing" exactly while a playback runs unpaused.
    m_bar->setPlayState(s.isOpen() && !s.isPaused());
    m_bar->onSlotSpeedValue(s.speed);
}

void EventRecordvideoWidget::onSlotSeekPlayingFunc(int) {}

void EventRecordvideoWidget::onSlotPlayPosTimerFunc() {}

void EventRecordvideoWidget::onSlotUpdatePlayStatus()
{
    m_bar->setPlayState(m_statusFlag);
}

void EventRecordvideoWidget::onSlotRefreshPlayScreenFunc()
{
    m_surface->update();
}

// Stops the timer itself because onClickedStop does so only when the port reported something open;
// otherwise the timer would go on calling playTimeSlot.
void EventRecordvideoWidget::endPlayback()
{
    m_playTimer->stop();
    onClickedStop();
    m_watch.reset();
}

// Playback answers are matched by the play handle, so those for other windows are passed over. A
// lost device is matched by its id instead and leads to a normal stop.
void EventRecordvideoWidget::onSlotReceiveNotify(const NoticeView &answer)
{
    const RecordNoticeView view = answer.as<RecordNoticeView>();
    const int code = view.code();
    const bool mine = view.playHandle() == m_handle;
    const bool started = view.succeeded();
    const int noticeDevice = view.deviceId();
    const int noticeChannel = view.channelFromOne();
    const bool deviceLost = code == LogicCode::DeviceAlarm && answer.as<AlarmNoticeView>().isDeviceOffline();

    if (code == LogicCode::StartPlayback && mine) {
        m_bar->setPlayState(started);
        if (!started) {
            // onClickedPlay started the timer before knowing the result, so a failed start has to
            // stop it here.
            m_playTimer->stop();
            m_watch.reset();
            ZMessageBox::showMessage(tr("play record failed or have no record!"), ZMessageBox::Ok);
        }
        m_surface->update();
        m_savingMark->hide();
    } else if (code == LogicCode::StopPlayback && mine) {
        // Once onClickedStop has finished, m_saving is already false, so this branch serves a
        // playback that ended some other way while being saved.
        if (m_saving) {
            m_port->stopSaveVideo(m_handle);
            m_port->closeRecordSearch(noticeDevice, noticeChannel);
            m_saving = false;
        }
        m_bar->setPlayState(false);
        m_surface->update();
        m_savingMark->hide();
        emit signalClosePlayingOk();
    } else if (deviceLost && noticeDevice == m_event.dev) {
        onClickedStop();
    }
}

void EventRecordvideoWidget::playTimeSlot()
{
    const AlarmVideoPort::Kind kind = road();
    // The watch receives the current play time and a callback through which it can ask whether the
    // playback is paused or at a changed speed. Its result alone decides whether the playback is
    // ended.
    const bool end = m_watch.tick(m_port->playTime(m_handle), [this, kind] {
        const AlarmVideoPort::State s = state(kind);
        return s.isPaused() || s.isSpeedChanged();
    });
    if (end)
        endPlayback();
}

bool EventRecordvideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface && event->type() == QEvent::Paint && !m_framePicture.isNull()) {
        QPainter painter(m_surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(m_surface->rect(), m_framePicture);
        // Returning true keeps the surface's own painting from running and covering the picture.
        // Until frame() has been called once, the picture is null and the surface paints itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EventRecordvideoWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_bar->onSlotHideVolumeSlider();
}

void EventRecordvideoWidget::wheelEvent(QWheelEvent *event)
{
    QWidget::wheelEvent(event);
    // Qt reports the wheel in eighths of a degree, so one notch of a common mouse passes 120 or
    // -120.
    if (state(AlarmVideoPort::DevicePlayback).isOpen())
        m_bar->onSlotChangeVolume(event->angleDelta().y());
}

void EventRecordvideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centres the slider on a bar at the bottom edge. With a height of 400, a bar of 40 and a
    // slider of 20, y is 400 - 20 - 10 = 370, so both have their middle at 380.
    m_seek->move(20, height() - m_bar->height() / 2 - m_seek->height() / 2);
}

void EventRecordvideoWidget::closeEvent(QCloseEvent *event)
{
    m_bar->onSlotHideVolumeSlider();
    QWidget::closeEvent(event);
}
