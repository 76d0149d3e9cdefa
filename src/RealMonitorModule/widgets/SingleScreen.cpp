/*
 * Runs one video window of the grid: it keeps what the window plays, lays out the surface that
 * shows it, and turns mouse, drag and timer events into signals. Opening is mostly asked for by
 * signal; the owner then calls preparePlay or the state setters, which start the no-data watchdog.
 * Separate timers drive that watchdog, the end-of-replay check, the hover bar and the plan-view
 * rotation. setVideoState(Closed) is the common way back to an empty window, and stream calls go
 * through LiveBridge using the surface's handle.
 */
#include "SingleScreen.h"

#include "AspectLayout.h"
#include "ChannelKey.h"
#include "DragPayload.h"
#include "LiveBridge.h"
#include "LiveMetaTypes.h"
#include "PlayVideoWidget.h"
#include "PointerBands.h"
#include "VideoPanel.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QMetaMethod>
#include <QTimer>

namespace {
const char *kStyleNormal = "QWidget#singleScreen{ background-color:#606060;border:1px solid gray; }";
const char *kStyleSelected = "QWidget#singleScreen{ background-color:#606060;border:1px solid #26C4EA; }";
const char *kDragText = "Drag-text";
const char *kPlanViewText = "PlanView-text";

// Milliseconds since the first call, shared by all windows. The zero point is arbitrary, so only
// differences between two readings mean something.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}
}

SingleScreen::SingleScreen(QWidget *parent)
    : QWidget(parent), m_hover(monotonicMs)
{
    LiveMetaTypes::registerAll();
    // A stream and channel of -1 mark an empty window; setVideoState(Closed) restores the same
    // values.
    m_playData.streamType = -1;
    m_playData.channel = -1;
    // Without tracking, Qt sends move events only while a button is held, and the hover bands
    // would not react to a plain pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
    // The name must match the selector in kStyleNormal and kStyleSelected, or the background and
    // border do not apply.
    setObjectName(QStringLiteral("singleScreen"));
    setStyleSheet(QString::fromLatin1(kStyleNormal));

    auto *flash = new QLabel(this);
    flash->setPixmap(QPixmap(QStringLiteral(":/singleScreen/captureflash")));
    flash->setScaledContents(true);
    flash->hide();
    m_flash = flash;

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("noticeLabel"));
    m_caption->setStyleSheet(QStringLiteral(
        "QLabel#noticeLabel{ color#343434;font-size:18px;background:#cccccc;border:none; }"));
    m_caption->setScaledContents(true);
    m_caption->hide();

    m_surface = new PlayVideoWidget(this);

    m_replayTimer = new QTimer(this);
    m_replayTimer->setInterval(1000);
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setInterval(HoverBarState::TickMs);
    m_fluxTimer = new QTimer(this);
    m_fluxTimer->setInterval(1000);
    connect(m_replayTimer, &QTimer::timeout, this, &SingleScreen::playbackTimeSlot);
    connect(m_hoverTimer, &QTimer::timeout, this, &SingleScreen::sendShowSignalCtrlBarSlot);
    connect(m_fluxTimer, &QTimer::timeout, this, &SingleScreen::fluxTimeSlot);
    m_rotationTimer = new QTimer(this);
    m_rotationTimer->setInterval(1000);
    connect(m_rotationTimer, &QTimer::timeout, this, &SingleScreen::RunPlanView);

    connect(m_surface, &PlayVideoWidget::signalRectMsg, this, &SingleScreen::RectMsgSlot);
    connect(m_surface, &PlayVideoWidget::Rect3dSit, this, &SingleScreen::onSlotPtz3dSitFunc);
    LiveBridge *bridge = LiveBridge::instance();
    connect(bridge, &LiveBridge::ptz3dSitChanged, this, &SingleScreen::onSlotEnablePtz3dSit);
}

SingleScreen::~SingleScreen()
{
    m_replayTimer->stop();
    m_hoverTimer->stop();
    m_fluxTimer->stop();
    m_rotationTimer->stop();
}

void SingleScreen::setPlanViewBindings(const QList<ChannelBindRecord> &bindings)
{
    m_rotation.setBindings(bindings);
}

void SingleScreen::startPlanViewTimer()
{
    m_rotationTimer->start(1000);
}

void SingleScreen::stopPlanView()
{
    m_rotation.stop();
    m_rotationTimer->stop();
}

bool SingleScreen::isRotationTimerActive() const
{
    return m_rotationTimer->isActive();
}

// The clock goes in through the constructor, so the rotation object is replaced. Its bindings and
// enabled flag are carried over by hand; any other progress starts afresh.
void SingleScreen::setRotationClock(WindowRotation::Clock clock)
{
    const QList<ChannelBindRecord> list = m_rotation.bindings();
    const bool enabled = m_rotation.isEnabled();
    m_rotation = WindowRotation(std::move(clock));
    m_rotation.setBindings(list);
    m_rotation.setEnabled(enabled);
}

// Asks the rotation once a second whether another channel is due. The switch is not made here: the
// next channel goes out with false, while a channel dropped by the user goes out with true.
void SingleScreen::RunPlanView()
{
    PLAYDATA next;
    const PLAYDATA current = playData();
    auto channelOpen = [](int device, int channel, int stream) {
        return LiveBridge::instance()->channelState(device, channel, stream).live;
    };
    if (m_rotation.tick(current, isPlaying(), videoHandle(), channelOpen, &next))
        emit playdataSignal(next, false);
}

// Any of the pointers may be null; that value is then skipped.
void SingleScreen::playTarget(int *hwnd, int *streamType, int *channel, int *deviceId) const
{
    if (hwnd) *hwnd = videoHandle();
    if (streamType) *streamType = m_playData.streamType;
    if (channel) *channel = m_playData.channel;
    if (deviceId) *deviceId = m_playData.deviceId;
}

// The hwnd and windowIndex arguments do not survive, because setPlayData replaces them with this
// window's own. The final call starts the watchdog, so the time allowed for data counts from here.
void SingleScreen::preparePlay(int hwnd, int streamType, int channel, int deviceId, int windowIndex,
                               int groupId)
{
    PLAYDATA d;
    d.hwnd = hwnd;
    d.streamType = streamType;
    d.channel = channel;
    d.deviceId = deviceId;
    d.windowIndex = windowIndex;
    d.groupId = groupId;
    setPlayData(d);
    setVideoState(OpenRequested);
    setLivePlaying(true);
}

// Refreshes the handle and index before copying, so the result matches the window even if either
// changed since the data was set.
PLAYDATA SingleScreen::playData()
{
    m_playData.hwnd = videoHandle();
    m_playData.windowIndex = m_index;
    return m_playData;
}

void SingleScreen::setPlayData(const PLAYDATA &data)
{
    m_playData.streamType = data.streamType;
    m_playData.channel = data.channel;
    m_playData.deviceId = data.deviceId;
    m_playData.groupId = data.groupId;
    m_playData.hwnd = videoHandle();
    m_playData.windowIndex = m_index;
    m_surface->setChannel(data.channel);
}

int SingleScreen::videoHandle() const
{
    return m_surface ? m_surface->handle() : 0;
}

void SingleScreen::setVideoState(int state)
{
    m_videoState = state;
    // Only Closed has side effects; other states are just stored. Closing forgets the channel and
    // stops the watchdog with its timer, but keeps the group id, the selection and the bind list.
    if (state == Closed) {
        m_playData.streamType = -1;
        m_playData.channel = -1;
        m_playData.deviceId = 0;
        m_live = false;
        m_replay = false;
        m_fluxTimer->stop();
        m_watchdog.stop();
        m_caption->hide();
        m_surface->setVideoOn(false);
        m_surface->update();
    }
}

void SingleScreen::prepareLiveReopen(const PLAYDATA &data)
{
    setVideoState(1);
    setLivePlaying(true);
    setPlayData(data);
    // Emitted last, so a directly connected slot already sees the new channel and live flag. It
    // carries the caller's data, not the copy holding this window's handle.
    emit liveReopening(data);
}

// Turning live on also ends a replay, except in a playback window. Turning it off leaves the flux
// timer running; fluxTimeSlot stops that once the watchdog no longer runs.
void SingleScreen::setLivePlaying(bool on)
{
    m_live = on;
    if (on) {
        // Every open gets its full ten seconds to deliver data.
        m_watchdog.start();
        m_fluxTimer->start();
        if (!m_playbackWindow)
            m_replay = false;
    }
    finishPlayFlags();
}

// Replay and live exclude each other here, but ending a replay does not bring the live flag back;
// the caller must set it.
void SingleScreen::setReplaying(bool on)
{
    m_replay = on;
    if (on)
        m_live = false;
    finishPlayFlags();
}

void SingleScreen::finishPlayFlags()
{
    // With nothing playing the caption is left alone, so an error text stays readable after the
    // video stops. It is cleared as soon as live or replay starts.
    if (!m_live && !m_replay) {
        m_surface->setVideoOn(false);
        return;
    }
    m_caption->setText(QString());
    m_caption->hide();
    m_surface->setVideoOn(true);
}

void SingleScreen::setDigitalZoom(bool on)
{
    m_digitalZoom = on;
    m_surface->setZoomMode(on);
    // Leaving zoom while a picture plays sends the last rectangle once more with flag 0, then
    // forgets it so the next zoom starts from an empty one.
    if (!on && isPlaying()) {
        LiveBridge::instance()->setWindowRect(m_playData.streamType, 0, m_playData.deviceId,
                                              videoHandle(), m_lastRect, m_playbackWindow);
        m_lastRect = CUS_RECT();
    }
}

void SingleScreen::select()
{
    m_selected = true;
    setStyleSheet(QString::fromLatin1(kStyleSelected));
}

void SingleScreen::unselect()
{
    m_selected = false;
    setStyleSheet(QString::fromLatin1(kStyleNormal));
}

// A ratio of 0:0 means the video's own size. The size obtained replaces the stored ratio: if the
// bridge answers 1920 by 1080, later resizes pass 1920 and 1080 and do not ask again. While the
// answer stays 0 by 0, each resize asks anew.
void SingleScreen::applyAspect(int rw, int rh)
{
    m_ratioW = rw;
    m_ratioH = rh;
    if (rw == 0 && rh == 0) {
        // The call takes a pointer, so it gets a local copy and cannot change m_playbackWindow.
        int playback = m_playbackWindow;
        int w = 0;
        int h = 0;
        LiveBridge::instance()->getVideoSize(videoHandle(), &playback, &w, &h);
        m_ratioW = w;
        m_ratioH = h;
    }
    const QSizeF s = AspectLayout::surfaceSize(width(), height(), m_ratioW, m_ratioH);
    m_surfaceW = s.width();
    m_surfaceH = s.height();
    layoutVideoSurface();
}

void SingleScreen::layoutVideoSurface()
{
    // Without a usable size the surface keeps its present one and is merely centred. A 400 by 225
    // surface in a 400 by 300 window lands at y = 37, as the division drops the half.
    if (m_surfaceW > 0 && m_surfaceH > 0)
        m_surface->setFixedSize(int(m_surfaceW), int(m_surfaceH));
    m_surface->move((width() - m_surface->width()) / 2, (height() - m_surface->height()) / 2);
    // This puts the surface above its siblings, so the flash and the caption have to be raised
    // when they are shown.
    m_surface->raise();
    m_surface->show();
}

void SingleScreen::setBackgroundImage(const QString &path)
{
    m_surface->setBackgroundImage(path);
}

void SingleScreen::showCaptureFlash(bool show)
{
    if (!show) {
        m_flash->hide();
        return;
    }
    // The flash has a fixed size of 55 by 47; in a window 400 wide its left edge is at (400 - 55)
    // / 2 = 172.
    m_flash->setGeometry((width() - 55) / 2, (height() - 47) / 2, 55, 47);
    m_flash->raise();
    m_flash->show();
}

void SingleScreen::captureShotFlash()
{
    m_flash->hide();
}

void SingleScreen::centreCaption()
{
    // The label must take the size of its new text first, since the centring uses that size.
    m_caption->adjustSize();
    m_caption->move((width() - m_caption->width()) / 2, (height() - m_caption->height()) / 2);
}

// Changes only the caption, not the play state. The text goes away when playing starts or the
// window is closed.
void SingleScreen::showOpenFailure(bool refused)
{
    m_caption->setText(refused ? tr("The device is not online; the video cannot be opened.")
                               : tr("Failed to open the video."));
    centreCaption();
    m_caption->raise();
    m_caption->show();
}

void SingleScreen::showNoRecordCaption(int state, bool show)
{
    // A state other than the two hints gives an empty text. The text is replaced even when the
    // caption is being hidden.
    m_caption->setText(state == VideoPanel::HintNoRecord   ? tr("No record found!")
                       : state == VideoPanel::HintNoAnswer ? tr("No answer from the device!")
                                                           : QString());
    if (show) {
        centreCaption();
        m_caption->raise();
        m_caption->show();
    } else {
        m_caption->lower();
        m_caption->hide();
    }
}

QString SingleScreen::captionText() const
{
    return m_caption->text();
}

void SingleScreen::startPlaybackTimer()
{
    m_replayWatch.reset();
    m_replayTimer->start();
}

// Besides stopping the timer, this removes the play time the bridge holds for this handle, so it
// must run while the handle is still the replay's.
void SingleScreen::StopPlayBackTimer()
{
    m_replayTimer->stop();
    m_replayWatch.reset();
    LiveBridge::instance()->removePlayTime(videoHandle());
}

// Hands the current play time to the watch once a second; the watch decides when the replay is
// over.
void SingleScreen::playbackTimeSlot()
{
    const qint64 t = LiveBridge::instance()->getPlayTimeOf(videoHandle());
    if (m_replayWatch.tick(t))
        endReplay();
}

void SingleScreen::endReplay()
{
    // The timer stops before the signal goes out, so a slow receiver cannot get a second end from
    // it. m_replay is not cleared here.
    StopPlayBackTimer();
    emit closePlaybackSignal(m_index);
}

// Any bit rate other than 0 counts as data. The lambda holds its own copy of the play data, so it
// does not depend on later changes to m_playData.
void SingleScreen::fluxTimeSlot()
{
    m_playData.hwnd = videoHandle();
    m_playData.windowIndex = m_index;
    const PLAYDATA pd = m_playData;
    auto hasData = [pd]() {
        int state = 0;
        int rate = 0;
        LiveBridge::instance()->getBitRate(pd.hwnd, pd.deviceId, pd.streamType, &state, &rate);
        return rate != 0;
    };
    const FluxWatchdog::Action a = m_watchdog.tick(isPlaying(), hasData);
    if (!m_watchdog.isRunning())
        m_fluxTimer->stop();
    if (a == FluxWatchdog::StopVideo) {
        // A connected receiver takes over completely, and nothing is closed here. With no receiver
        // the window stops the stream itself, using the copied data, and then resets its state.
        if (isSignalConnected(QMetaMethod::fromSignal(&SingleScreen::noDataTimeout))) {
            emit noDataTimeout(m_index);
            return;
        }
        LiveBridge::instance()->stopRealPlay(pd.hwnd, pd.streamType, pd.channel, pd.deviceId, false);
        setVideoState(Closed);
        setLivePlaying(false);
    }
}

// Stream type and group are not compared. If device 5, channel 2 is bound on stream 0, adding it
// for the same window and handle on stream 1 returns false.
bool SingleScreen::addBinding(const PLAYDATA &data)
{
    QMutexLocker lock(&m_mutex);
    for (const PLAYDATA &b : qAsConst(m_bindList)) {
        if (b.hwnd == data.hwnd && b.channel == data.channel && b.deviceId == data.deviceId
            && b.windowIndex == data.windowIndex)
            return false;
    }
    m_bindList.append(data);
    return true;
}

// Appends to the present list without looking for duplicates; call clearBindList first to replace
// it. The handle is rewritten to this window's, but the window index is kept as given.
void SingleScreen::setBindList(const QList<PLAYDATA> &list)
{
    QMutexLocker lock(&m_mutex);
    for (PLAYDATA d : list) {
        d.hwnd = videoHandle();
        m_bindList.append(d);
    }
}

// Adds to whatever the caller's list already holds. The copy is made under the lock, so it can be
// read afterwards without it.
void SingleScreen::bindList(QList<PLAYDATA> &out)
{
    QMutexLocker lock(&m_mutex);
    out.append(m_bindList);
}

bool SingleScreen::hasBindings()
{
    QMutexLocker lock(&m_mutex);
    return !m_bindList.isEmpty();
}

void SingleScreen::clearBindList()
{
    QMutexLocker lock(&m_mutex);
    m_bindList.clear();
}

void SingleScreen::setBindStream(int stream)
{
    QMutexLocker lock(&m_mutex);
    for (PLAYDATA &d : m_bindList)
        d.streamType = stream;
}

// Returns -1 when the window is closed or shows another channel. Otherwise the first match wins: a
// window that is recording and talking at once reports CHANNEL_RECORDING.
int SingleScreen::channelState(int device, int channel) const
{
    if (m_videoState == Closed || m_playData.deviceId != device || m_playData.channel != channel)
        return -1;
    if (m_recording)
        return CHANNEL_RECORDING;
    if (m_talkback)
        return CHANNEL_TALKBACK;
    if (isPlaying())
        return CHANNEL_PLAYING;
    return CHANNEL_ONLINE;
}

bool SingleScreen::isHoverTimerActive() const
{
    return m_hoverTimer->isActive();
}

// Replaces the whole hover state, so a pending show is dropped; the timer is then brought into
// line with the new state.
void SingleScreen::setClock(HoverBarState::Clock clock)
{
    m_hover = HoverBarState(std::move(clock));
    updateHoverTimer();
}

void SingleScreen::onSlotPauseScreenShot(bool capture)
{
    m_surface->onSlotPauseScreenShot(capture);
}

void SingleScreen::onSlotEnablePtz3dSit(bool on)
{
    m_surface->setPtz3dMode(on);
}

void SingleScreen::sendShowSignalCtrlBarSlot()
{
    if (m_hover.tick())
        emit showSingleCtrlBar(m_index);
    updateHoverTimer();
}

void SingleScreen::updateHoverTimer()
{
    // The timer only runs while a show is pending: idle windows do not wake.
    if (m_hover.needsTicks()) {
        // Starting an active QTimer restarts its interval. Without this check, steady pointer
        // movement would keep pushing the tick back.
        if (!m_hoverTimer->isActive())
            m_hoverTimer->start();
    } else {
        m_hoverTimer->stop();
    }
}

// The channel comes with the signal, but the device is the one this window plays now.
void SingleScreen::onSlotPtz3dSitFunc(int channel, QPoint offset, int zoom)
{
    LiveBridge::instance()->ptzPosition3D(m_playData.deviceId, channel, zoom, offset.x(), offset.y());
}

// Sends the previous rectangle with flag 0 before the new one with flag 1. m_lastRect must be
// updated after both calls, since the first needs the old value.
void SingleScreen::RectMsgSlot(CUS_RECT rect)
{
    LiveBridge *b = LiveBridge::instance();
    const int hwnd = videoHandle();
    b->setWindowRect(m_playData.streamType, 0, m_playData.deviceId, hwnd, m_lastRect, m_playbackWindow);
    b->setWindowRect(m_playData.streamType, 1, m_playData.deviceId, hwnd, rect, m_playbackWindow);
    m_lastRect = rect;
}

// A QWidget subclass does not draw its style sheet background by itself; this call is what makes
// the grey fill and the selection border appear.
void SingleScreen::paintEvent(QPaintEvent *)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void SingleScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyAspect(m_ratioW, m_ratioH);
    if (!m_caption->isHidden())
        centreCaption();
}

// Returns 0 when the device and channel cannot be packed into a key of their own. mousePressEvent
// sends the same 0 when there is no live video.
int SingleScreen::ptzKeyOf(const PLAYDATA &data)
{
    if (ChannelKey::canName(data.deviceId, data.channel, 1))
        return ChannelKey::MakeChannelKey(data.deviceId, data.channel, 1);
    qWarning() << "SingleScreen: no PTZ binding for device" << data.deviceId << "channel" << data.channel
               << "- its key would name another device's channel";
    return 0;
}

// The empty override leaves the event accepted, so keys pressed here do not travel on to the
// parent widget.
void SingleScreen::keyPressEvent(QKeyEvent *)
{
}

void SingleScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // Only the press that selects the window sends these signals; further presses stay quiet
        // until it is unselected. The border is not changed here but in select(). A replay may
        // report its play data, yet its preset key is 0.
        if (!m_selected) {
            m_selected = true;
            emit wasSelected(m_index);
            if (isPlaying())
                emit isPlayingMsg(playData());
            emit presetPointMsg(m_live ? ptzKeyOf(m_playData) : 0);
        }
    }
    QWidget::mousePressEvent(event);
}

void SingleScreen::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void SingleScreen::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit singleScreenDoubleClicked(m_index);
    QWidget::mouseDoubleClickEvent(event);
}

// Both hide and show signals can repeat with each movement, so receivers must cope with
// duplicates. A negative flux value means there is nothing to report.
void SingleScreen::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = mapFromGlobal(event->globalPos());
    const PointerBandHit hit = PointerBands::evaluate(width(), height(), pos.x(), pos.y(), isPlaying());
    if (m_hover.pointerMoved(hit.hoverBand))
        emit hideSingleCtrlBar();
    updateHoverTimer();
    if (hit.closeMaxArea)
        emit showCloseAndMaxButtonSignal(m_index);
    else
        emit hideCloseAndMaxButtonSignal();
    if (hit.flux >= 0)
        emit signalShowFlux(hit.flux);
    QWidget::mouseMoveEvent(event);
}

void SingleScreen::enterEvent(QEvent *event)
{
    emit mouseEnterSignal(m_index);
    QWidget::enterEvent(event);
}

void SingleScreen::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_playbackWindow) {
        event->ignore();
        return;
    }
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(QLatin1String(kDragText)) || mime->hasFormat(QLatin1String(kPlanViewText))) {
        // Qt delivers move and drop events only after the enter event was accepted, so the formats
        // tested here must cover those in dropEvent.
        event->acceptProposedAction();
        emit wasSelected(m_index);
    } else {
        event->ignore();
    }
}

void SingleScreen::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_playbackWindow) {
        event->ignore();
        return;
    }
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(QLatin1String(kDragText)) || mime->hasFormat(QLatin1String(kPlanViewText)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Drops the highlight when the drag moves on, without telling the owner by signal.
void SingleScreen::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_selected = false;
    setStyleSheet(QString::fromLatin1(kStyleNormal));
    QWidget::dragLeaveEvent(event);
}

void SingleScreen::dropEvent(QDropEvent *event)
{
    if (m_playbackWindow) {
        event->ignore();
        return;
    }
    const QMimeData *mime = event->mimeData();
    // The channel format is tested first, so it wins if the data carries both.
    if (mime->hasFormat(QLatin1String(kDragText))) {
        event->acceptProposedAction();
        playDraggedNode(QString::fromUtf8(mime->data(QLatin1String(kDragText))));
    } else if (mime->hasFormat(QLatin1String(kPlanViewText))) {
        event->acceptProposedAction();
        emit signalDragPlayPlanView(m_monitor, QString::fromUtf8(mime->data(QLatin1String(kPlanViewText))));
    } else {
        event->ignore();
    }
}

void SingleScreen::playDraggedNode(const QString &text)
{
    const DragPayload p = DragPayload::parse(text);
    if (!p.valid)
        return;
    if (p.kind == DragPayload::Channel) {
        // A window still waiting for its last open request ignores another channel. A dropped
        // group is not held back by this test.
        if (m_videoState == OpenRequested)
            return;
        emit wasSelected(m_index);
        PLAYDATA pd;
        pd.hwnd = videoHandle();
        pd.streamType = LiveBridge::instance()->playProfile();
        pd.channel = p.channel;
        pd.deviceId = p.device;
        pd.windowIndex = m_index;
        pd.groupId = p.group;
        emit playdataSignal(pd, true);
    } else if (p.kind == DragPayload::Group) {
        emit playGroupVideo(m_index, p.group);
    }
}
