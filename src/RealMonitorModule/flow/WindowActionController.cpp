/*
 * Carries out what the operator asks of a window in the live grid, and keeps the floating bar,
 * volume slider, menus and direction buttons in step with it. An action finds its window by hover,
 * by selection or by a given index, works through LiveBridge, and pauses the grid's rotation while
 * a feature holds the window. Recording and talk-back end in two steps: the request goes out
 * first, and onNotice() marks the windows of the channel when the answer comes. One bar serves the
 * whole grid, so bindBar() must name its window before showBar() can bring it up.
 */
#include "WindowActionController.h"
#include "LogicMdlCodes.h"

#include "FluxText.h"
#include "IrRegularButton.h"
#include "LiveBridge.h"
#include "LiveMenus.h"
#include "LiveSoundRules.h"
#include "RealTimeScreen.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "VolumeSlider.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {
// Looks a text up in the "RealTimeScreen" context. Callers mark their literals with
// QT_TRANSLATE_NOOP under the same context; with another one the lookup would miss and the English
// text would appear.
QString gridTr(const char *text)
{
    return QCoreApplication::translate("RealTimeScreen", text);
}

// Carries both ways to name a sound: device and channel for live sound, the video handle for a
// playback's.
LiveSoundRules::Target soundTarget(SingleScreen *w)
{
    const PLAYDATA d = w->playData();
    LiveSoundRules::Target t;
    t.deviceId = d.deviceId;
    t.channel = d.channel;
    t.hwnd = w->videoHandle();
    return t;
}

}

WindowActionController::WindowActionController(RealTimeScreen *grid, QLabel *fluxLabel)
    : QObject(grid), m_grid(grid), m_flux(fluxLabel)
{
    // The bar, the slider and the direction buttons take the grid as parent, so they float above
    // its windows and go away with it. They start hidden and are placed when a window needs them.
    m_bar = new SingleCtrlBar(grid);
    m_bar->setObjectName(QStringLiteral("m_singleCtrlBar"));
    m_bar->setFixedSize(100, 28);
    QFont barFont(QStringLiteral("Arial"));
    barFont.setPixelSize(12);
    barFont.setBold(true);
    m_bar->setFont(barFont);
    m_bar->hide();

    m_slider = new VolumeSlider(Qt::Vertical, grid);
    m_slider->setMouseTracking(true);
    m_slider->hide();

    for (int d = PtzButtonPlacement::First; d <= PtzButtonPlacement::Last; ++d) {
        auto *b = new IrRegularButton(grid);
        const QString name = QStringLiteral(":/singleScreen/")
                             + QLatin1String(PtzButtonPlacement::pictureName(d));
        b->setPictures(name, name + QStringLiteral("-hover"), name + QStringLiteral("-hover"));
        // Only the size is taken from the empty rectangle; placePtzButtons() sets the position
        // from a real window.
        b->setFixedSize(PtzButtonPlacement::rectFor(d, QRect()).size());
        b->hide();
        // The direction is captured by value, so a button keeps reporting its own code after the
        // loop has moved on.
        connect(b, &IrRegularButton::mouseClicked, this, [this, d](int value) { direction(d, value); });
        m_dirButtons[d] = b;
    }

    // One timer serves the eventual show of the whole set of buttons. Being single-shot, it fires
    // once per request and can be cancelled by hidePtzButtons() before then.
    m_ptzShow = new QTimer(this);
    m_ptzShow->setSingleShot(true);
    m_ptzShow->setInterval(PtzShowDelayMs);
    connect(m_ptzShow, &QTimer::timeout, this, &WindowActionController::showPtzButtonsNow);

    m_menus = std::make_unique<LiveMenus>(grid);
}

WindowActionController::~WindowActionController()
{
    // A camera must not keep moving because its grid went away mid-press.
    for (const PtzPressTracker::Target &t : m_ptz.releaseAll())
        sendRelease(t);
}

IrRegularButton *WindowActionController::directionButton(int direction) const
{
    if (direction < PtzButtonPlacement::First || direction > PtzButtonPlacement::Last)
        return nullptr;
    return m_dirButtons[direction];
}

// Callers must expect null here, as an index may match no window.
SingleScreen *WindowActionController::windowOf(int index) const
{
    return m_grid->windowWithIndex(index);
}

// The window under the pointer as the grid last recorded it. It is looked up anew at each call, so
// a handler should fetch it once and keep the pointer for all its steps.
SingleScreen *WindowActionController::hovered() const
{
    return windowOf(m_grid->hoverIndex());
}

bool WindowActionController::isBarWindow(SingleScreen *w) const
{
    return w && w->index() == m_bar->windowIndex();
}

// Runs fn on the playing windows that show this device and channel. The stream is not compared, so
// a channel open twice, once with stream 0 and once with stream 1, has both windows updated.
void WindowActionController::forChannel(int deviceId, int channel,
                                        const std::function<void(SingleScreen *)> &fn) const
{
    for (SingleScreen *w : m_grid->windows()) {
        if (!w->isPlaying())
            continue;
        const PLAYDATA d = w->playData();
        if (d.deviceId == deviceId && d.channel == channel)
            fn(w);
    }
}

// ---- Menus -----------------------------------------------------------------

QMenu *WindowActionController::prepareContextMenu()
{
    if (!m_grid->isContextMenuEnabled())
        return nullptr;
    const int hover = m_grid->hoverIndex();
    // The window under the pointer is selected first, so that the selection agrees with the window
    // the menu is prepared for.
    if (hover >= 0 && hover <= m_grid->windowCount() && hover != m_grid->selectedIndex())
        m_grid->selectWindow(hover);
    SingleScreen *w = hovered();
    if (!w)
        return nullptr;
    const PLAYDATA pd = w->playData();
    LiveBridge *bridge = LiveBridge::instance();

    // Editing a plan gets the binding menu. Its "any" flags look only at windows inside the
    // current split, while the main menu further down looks at the grid's whole list.
    if (m_grid->isPlanEditMode() && !m_grid->isPlaybackMode()) {
        bool anyPlays = false;
        bool anyBindings = false;
        const QList<SingleScreen *> &list = m_grid->windows();
        for (int i = 0; i < m_grid->windowCount() && i < list.size(); ++i) {
            anyPlays = anyPlays || list.at(i)->isPlaying();
            anyBindings = anyBindings || list.at(i)->hasBindings();
        }
        LiveMenuModel::BindWindow b;
        b.plays = w->isPlaying();
        b.hasBindings = w->hasBindings();
        b.stream = pd.streamType;
        m_model.prepareBind(anyPlays, anyBindings, b);
        m_menus->applyBind(m_model);
        return m_menus->bindMenu();
    }

    bool anyPlays = false;
    for (SingleScreen *o : m_grid->windows())
        anyPlays = anyPlays || o->isPlaying();
    LiveMenuModel::Window mw;
    mw.exists = true;
    mw.live = w->isLivePlaying();
    mw.replay = w->isReplaying();
    mw.ptzOpen = w->isPtzOpen();
    mw.digitalZoom = w->isDigitalZoom();
    // The bridge is asked only for a playing window; an idle one keeps the model's default values
    // for recording, talking and stream.
    if (w->isPlaying()) {
        const LiveBridge::ChannelState cs = bridge->channelState(pd.deviceId, pd.channel, pd.streamType);
        mw.recording = cs.recording;
        mw.talking = cs.talking;
        if (mw.live && (cs.live || cs.playback)) {
            int outs[6] = {0, 0, 0, 0, 0, 0};
            // The first argument selects the kind of play, 0 for live and 1 for playback, and the
            // shown stream is read from the last of the six results.
            bridge->getPlayInfo(cs.live ? 0 : 1, w->videoHandle(), outs);
            mw.streamKnown = true;
            mw.shownStream = outs[5];
        }
    }
    m_model.prepare(anyPlays, mw, m_grid->isFullScreen());
    m_menus->applyMain(m_model);
    // In playback mode the model and the entries are still brought up to date, but no menu is
    // handed out.
    return m_grid->isPlaybackMode() ? nullptr : m_menus->mainMenu();
}

// ---- Stream and bit rate ---------------------------------------------------

void WindowActionController::switchStream()
{
    SingleScreen *w = hovered();
    if (!w)
        return;
    LiveBridge *bridge = LiveBridge::instance();
    int stream = w->playData().streamType;
    if (w->isLivePlaying()) {
        // Streams 0 and 1 swap; another value, such as 2, maps to itself and the window is
        // re-opened with it unchanged.
        const int next = stream == 0 ? 1 : (stream == 1 ? 0 : stream);
        // Only the video is re-opened: recording, talk-back and sound stay,
        // and so does the rotation pause they hold.
        m_grid->changeStream(w, next);
        // The local copy must follow the switch, because the text built at the end shows this
        // value.
        stream = next;
        m_grid->resumeRotationIfFree(w);
        if (m_grid->isPlanEditMode())
            w->setBindStream(next);
        if (m_grid->monitorMode() == 6)
            bridge->setBindingStream(w->index(), next);
    }
    // Only monitor modes 1 to 4 refresh the text. Mode 6 has stored its binding by now and leaves
    // here.
    if (m_grid->monitorMode() < 1 || m_grid->monitorMode() > 4)
        return;
    const PLAYDATA pd = w->playData();
    int kind = 0;
    int rate = 0;
    bridge->getBitRate(w->videoHandle(), pd.deviceId, pd.channel, &kind, &rate);
    int playback = m_grid->isPlaybackMode() ? 1 : 0;
    int width = 0;
    int height = 0;
    bridge->getVideoSize(w->videoHandle(), &playback, &width, &height);
    m_flux->setText(FluxText::make(stream, rate, width, height, true));
}

// A flag of 1 asks for the label and other values hide it. A window of 165 pixels or less, or one
// that is not live, hides it too.
void WindowActionController::showFlux(int flag)
{
    if (m_grid->isPlanEditMode() || m_grid->isPlaybackMode())
        return;
    SingleScreen *w = flag == 1 ? hovered() : nullptr;
    if (!w || w->width() <= 165 || !w->isLivePlaying()) {
        m_flux->hide();
        return;
    }
    // A label already on display keeps its place and text, so repeated calls do not query the
    // bridge again. To move it to another window it has to be hidden first.
    if (!m_flux->isHidden())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    int kind = -1;
    int rate = 0;
    bridge->getBitRate(w->videoHandle(), pd.deviceId, pd.channel, &kind, &rate);
    int playback = 0;
    int width = 0;
    int height = 0;
    bridge->getVideoSize(w->videoHandle(), &playback, &width, &height);
    m_flux->move(w->pos());
    m_flux->setText(FluxText::make(kind, rate, width, height, false));
    m_flux->show();
    m_flux->raise();
}

// ---- Snapshot, recording, instant replay, zoom -------------------------------

void WindowActionController::capture(int index)
{
    SingleScreen *w = windowOf(index);
    if (!w || !w->isPlaying())
        return;
    w->showCaptureFlash(true);
    LiveBridge *bridge = LiveBridge::instance();
    const QString folder = bridge->captureDir();
    const PLAYDATA pd = w->playData();
    // Playback and live pictures go through different bridge calls, and these take their arguments
    // in a different order: device first for playback, channel first for live.
    if (w->playbackWindow() == 1)
        bridge->capturePlaybackPicture(pd.deviceId, pd.channel, w->videoHandle(), folder, pd.streamType);
    else
        bridge->captureRealPicture(pd.channel, pd.streamType, w->videoHandle(), pd.deviceId, folder);
    // The window is the timer's context object, so Qt drops the call if the window is destroyed
    // before the flash time is over.
    QTimer::singleShot(CaptureFlashMs, w, &SingleScreen::captureShotFlash);
}

void WindowActionController::recordFromMenu()
{
    SingleScreen *w = hovered();
    if (!w || w->isReplaying() || !w->isLivePlaying())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    // The menu entry is a toggle, and the bridge's state decides its direction. The window's own
    // recording flag changes later, when onNotice() gets the answer.
    if (bridge->channelState(pd.deviceId, pd.channel, pd.streamType).recording) {
        bridge->stopLocalRecord(pd.channel, pd.streamType, pd.deviceId);
        return;
    }
    // Rotation is paused before recording is requested, so the window does not move on to another
    // channel in between. The resume comes with the stop answer in onNotice().
    m_grid->pauseRotation(w);
    bridge->startLocalRecord(pd.channel, pd.streamType, pd.deviceId);
}

// Unlike the menu entry, the bar passes the wanted state, so the current recording state is not
// asked for.
void WindowActionController::recordFromBar(bool on)
{
    SingleScreen *w = hovered();
    if (!w || !w->isLivePlaying())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    if (on) {
        m_grid->pauseRotation(w);
        bridge->startLocalRecord(pd.channel, pd.streamType, pd.deviceId);
    } else {
        bridge->stopLocalRecord(pd.channel, pd.streamType, pd.deviceId);
    }
}

void WindowActionController::instantReplay()
{
    SingleScreen *w = hovered();
    if (!w || !w->isPlaying())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    if (bridge->channelState(pd.deviceId, pd.channel, pd.streamType).playback) {
        int outs[6] = {0, 0, 0, 0, 0, 0};
        bridge->getPlayInfo(1, w->videoHandle(), outs);
        // A value above zero among the first three results means that a running playback is closed
        // through the grid and nothing new starts. With all three at zero or below, the playback
        // is stopped and a replay starts from the current time.
        if (outs[0] > 0 || outs[1] > 0 || outs[2] > 0) {
            m_grid->closePlaybackTimeSlot(w->index());
            return;
        }
        bridge->stopPlayback(pd.deviceId, pd.channel, 0, pd.streamType);
    }
    m_grid->startInstantReplay(w, QDateTime::currentSecsSinceEpoch());
}

void WindowActionController::onReplayStarted(int index)
{
    SingleScreen *w = windowOf(index);
    // The bar shows the state of one window, so a replay that starts in another window must leave
    // it alone.
    if (!isBarWindow(w))
        return;
    m_bar->setReplayOn(true);
    // The other buttons are switched off in appearance only; no recording, sound or PTZ is stopped
    // by these lines.
    m_bar->setPtzOn(false);
    m_bar->setRecordOn(false);
    m_bar->setZoomOn(false);
    m_bar->setSoundOn(false);
    m_bar->setSoundToggle(false);
    m_bar->setReplayLayout(true);
}

void WindowActionController::digitalFromMenu()
{
    SingleScreen *w = hovered();
    if (!w)
        return;
    if (w->isDigitalZoom()) {
        w->setDigitalZoom(false);
        // The zoom flag is cleared before the grid is asked to resume, so the grid finds the
        // window without zoom when it decides.
        m_grid->resumeRotationIfFree(w);
        m_bar->setZoomOn(false);
    } else {
        w->setDigitalZoom(true);
        m_bar->setZoomOn(true);
        m_grid->pauseRotation(w);
    }
}

void WindowActionController::magnify(bool on)
{
    SingleScreen *w = hovered();
    if (!w)
        return;
    m_bar->setZoomOn(on);
    w->setDigitalZoom(on);
    // In the live grid a replaying window gets its zoom set but its rotation state is left as it
    // was.
    if (!m_grid->isPlaybackMode() && w->isReplaying())
        return;
    if (on)
        m_grid->pauseRotation(w);
    else
        m_grid->resumeRotationIfFree(w);
}

// ---- PTZ -----------------------------------------------------------------------

void WindowActionController::placePtzButtons(SingleScreen *w)
{
    // Remembered so that showPtzButtonsNow() can place the buttons again from the window's
    // geometry at that moment.
    m_ptzWindow = w;
    const QRect r = w->geometry();
    for (int d = PtzButtonPlacement::First; d <= PtzButtonPlacement::Last; ++d)
        m_dirButtons[d]->move(PtzButtonPlacement::rectFor(d, r).topLeft());
}

void WindowActionController::showPtzButtonsLater(SingleScreen *w)
{
    if (w)
        placePtzButtons(w);
    // Starting a running timer restarts it, so several requests in a row lead to one show, counted
    // from the last. With a null window the buttons stay assigned to the one used before.
    m_ptzShow->start();
}

bool WindowActionController::isPtzShowPending() const
{
    return m_ptzShow->isActive();
}

void WindowActionController::showPtzButtonsNow()
{
    // The window may have been laid out anew since the show was asked for.
    if (m_ptzWindow)
        placePtzButtons(m_ptzWindow);
    for (int d = PtzButtonPlacement::First; d <= PtzButtonPlacement::Last; ++d) {
        m_dirButtons[d]->show();
        m_dirButtons[d]->raise();
    }
}

void WindowActionController::hidePtzButtons()
{
    // The timer must stop first, or a show still pending would bring the buttons back after this
    // hide.
    m_ptzShow->stop();
    for (int d = PtzButtonPlacement::First; d <= PtzButtonPlacement::Last; ++d)
        m_dirButtons[d]->hide();
    // A hidden button never sees its release: send the owed ones now.
    for (const PtzPressTracker::Target &t : m_ptz.releaseAll())
        sendRelease(t);
}

void WindowActionController::sendRelease(const PtzPressTracker::Target &t)
{
    // The last argument tells the two halves of a press apart: 0 starts the movement and 1 ends
    // it. Device, channel and speed are those noted at the press, not those of the window now.
    LiveBridge::instance()->ptzControlDirection(t.deviceId, t.direction, t.channel, t.speed, 1);
}

void WindowActionController::ptzButtonSet()
{
    SingleScreen *w = hovered();
    if (!w)
        return;
    // Without a playing window that has PTZ open there is nothing to steer, so the buttons go and
    // owed releases are sent.
    if (!w->isPlaying() || !w->isPtzOpen()) {
        hidePtzButtons();
        m_bar->setPtzOn(false);
        return;
    }
    showPtzButtonsLater(w);
    m_bar->setPtzOn(true);
}

void WindowActionController::cloudFromMenu()
{
    SingleScreen *w = hovered();
    if (!w || w->isReplaying() || !w->isPlaying())
        return;
    QAction *entry = m_menus->action(LiveMenuModel::Ptz);
    if (w->isPtzOpen()) {
        // Closing clears the flag before the resume is asked for, then hides the buttons, which
        // also ends a movement still held.
        w->setPtzOpen(false);
        m_grid->resumeRotationIfFree(w);
        m_bar->setPtzOn(false);
        hidePtzButtons();
        entry->setIcon(QIcon(QStringLiteral(":/contextMenu/cloud")));
        // The entry's data repeats the path of its icon, so both must be changed together, here
        // and in the branch below.
        entry->setData(QStringLiteral(":/contextMenu/cloud"));
    } else {
        m_grid->pauseRotation(w);
        w->setPtzOpen(true);
        m_bar->setPtzOn(true);
        entry->setIcon(QIcon(QStringLiteral(":/contextMenu/cloud_select")));
        entry->setData(QStringLiteral(":/contextMenu/cloud_select"));
        // Around this window, wherever the buttons were last.
        showPtzButtonsLater(w);
    }
}

void WindowActionController::cloudFromBar()
{
    SingleScreen *w = hovered();
    if (!w || w->isReplaying())
        return;
    if (w->isPtzOpen()) {
        w->setPtzOpen(false);
        m_bar->setPtzOn(false);
        m_grid->resumeRotationIfFree(w);
        hidePtzButtons();
    } else if (w->isPlaying()) {
        w->setPtzOpen(true);
        m_bar->setPtzOn(true);
        m_grid->pauseRotation(w);
        showPtzButtonsLater(w);
    } else {
        // The press may have switched the button on by itself; with nothing playing it is put back
        // to off.
        m_bar->setPtzOn(false);
    }
}

void WindowActionController::showPtz()
{
    // This one acts on the selected window, not the hovered one, so it works wherever the pointer
    // is.
    SingleScreen *w = windowOf(m_grid->selectedIndex());
    if (!w)
        return;
    if (w->isLivePlaying() && !w->isPtzOpen()) {
        m_grid->pauseRotation(w);
        m_bar->setPtzOn(true);
        w->setPtzOpen(true);
        // Opening requires live play, whereas the branch below closes PTZ on a window with any
        // kind of play.
        showPtzButtonsLater(w);
    } else if (w->isPlaying() && w->isPtzOpen()) {
        hidePtzButtons();
        m_bar->setPtzOn(false);
        w->setPtzOpen(false);
        m_grid->resumeRotationIfFree(w);
    }
}

// Here code is the direction and value the mouse step: 0 is a press, 1 a release, and others are
// ignored.
void WindowActionController::direction(int code, int value)
{
    if (code < PtzButtonPlacement::First || code > PtzButtonPlacement::Last)
        return;
    LiveBridge *bridge = LiveBridge::instance();
    if (value == 0) {
        SingleScreen *w = hovered();
        if (!w || !w->isPtzOpen())
            return;
        const PLAYDATA pd = w->playData();
        PtzPressTracker::Target t;
        t.deviceId = pd.deviceId;
        t.channel = pd.channel;
        t.direction = code;
        t.speed = bridge->ptzSpeed(m_grid->monitorMode());
        // The press goes to the camera only if the tracker accepts it, which keeps the tracker's
        // list in line with the releases to be sent later.
        if (m_ptz.press(t, true))
            bridge->ptzControlDirection(t.deviceId, code, t.channel, t.speed, 0);
    } else if (value == 1) {
        // The release goes to the camera the press moved, whatever the window does now.
        PtzPressTracker::Target t;
        // The lookup goes by direction alone and fills in the noted target. If no press is owed,
        // for instance because hidePtzButtons() has already sent its release, nothing goes out.
        if (m_ptz.release(code, &t))
            sendRelease(t);
    }
}

// ---- Talk-back and sound ------------------------------------------------------------

void WindowActionController::talkFromMenu()
{
    SingleScreen *w = hovered();
    if (!w || !w->isPlaying())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    // The bridge tells whether this channel is talking, which makes the entry a stop. Only after
    // that is m_talk asked, which covers a talk-back on another channel.
    if (bridge->channelState(pd.deviceId, pd.channel, pd.streamType).talking) {
        m_bar->setTalkOn(false);
        w->setTalkback(false);
        bridge->stopTalk(pd.deviceId, pd.channel);
        return;
    }
    if (m_talk.isOpen()) {
        bridge->showMessage(gridTr(QT_TRANSLATE_NOOP("RealTimeScreen",
                                                     "The Talkback is already open, can't turn on the "
                                                     "talk,Please shut off the original voice intercom!")),
                            LiveBridge::Ok);
        return;
    }
    m_grid->pauseRotation(w);
    // m_talk is not touched here; it opens when onNotice() receives a successful answer.
    bridge->startTalk(pd.deviceId, 1, pd.channel);
    bridge->setVolume(pd.deviceId, pd.channel, pd.streamType, 100);
}

void WindowActionController::talkFromBar(bool on)
{
    SingleScreen *w = hovered();
    if (!w || !w->isPlaying())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    if (!on) {
        m_bar->setSoundOn(false);
        m_bar->setSoundToggle(false);
        // Only this window's sound: another channel may be listened to.
        if (LiveSoundRules::owns(bridge->soundState(), soundTarget(w), m_grid->isPlaybackMode()))
            bridge->closeSound();
        bridge->stopTalk(pd.deviceId, pd.channel);
        return;
    }
    if (m_talk.isOpen()) {
        // The button is reset because the request is refused here and no answer will follow to
        // correct it.
        m_bar->setTalkOn(false);
        bridge->showMessage(gridTr(QT_TRANSLATE_NOOP("RealTimeScreen",
                                                     "The Talkback is already open, can't turn on the talk,"
                                                     "                           Please shut off the "
                                                     "original voice intercom!")),
                            LiveBridge::Ok);
        return;
    }
    m_bar->setSoundOn(false);
    m_bar->setSoundToggle(false);
    // Talk-back takes the one audio output.
    bridge->closeSound();
    bridge->startTalk(pd.deviceId, 1, pd.channel);
    bridge->setVolume(pd.deviceId, pd.channel, pd.streamType, 100);
    m_grid->pauseRotation(w);
    for (SingleScreen *o : m_grid->windows()) {
        if (!o->isPlaying())
            continue;
        // Sound is now closed for the whole grid, so the playing windows lose their audio flag.
        // The talking window is left out of the resume, since it was paused just above.
        o->setAudioOn(false);
        if (o != w)
            m_grid->resumeRotationIfFree(o);
    }
}

void WindowActionController::moveSliderToBar()
{
    // The slider stands on the right end of the bar and overlaps it by 5 pixels. For a bar at x 0,
    // y 276, 300 wide, and a slider 100 high, it goes to x 270, y 181.
    m_slider->move(m_bar->x() + m_bar->width() - 30, m_bar->y() - m_slider->height() + 5);
}

void WindowActionController::volumeCtrl(int index)
{
    // A second click on the sound button closes the slider, before talk-back or the window is
    // looked at.
    if (!m_slider->isHidden()) {
        m_slider->hide();
        return;
    }
    LiveBridge *bridge = LiveBridge::instance();
    if (m_talk.isOpen()) {
        m_bar->setSoundOn(false);
        m_bar->setSoundToggle(false);
        bridge->showMessage(
            gridTr(QT_TRANSLATE_NOOP("RealTimeScreen", "The Talkback is already open, can't turn on the audio!")),
            LiveBridge::Ok);
        return;
    }
    SingleScreen *w = windowOf(index);
    if (!w)
        return;
    // The level stays 0 unless the open sound belongs to this window, so the slider of a silent
    // window starts at the bottom.
    int v = 0;
    const PLAYDATA pd = w->playData();
    if (LiveSoundRules::owns(bridge->soundState(), soundTarget(w), m_grid->isPlaybackMode())) {
        if (m_grid->isPlaybackMode())
            bridge->getPlayVolume(w->videoHandle(), &v);
        else
            bridge->getVolume(pd.deviceId, pd.channel, pd.streamType, &v);
    }
    // While disarmed, sliderChanged() returns at once. Otherwise setting the starting level could
    // pass for the operator's choice, and a 0 would mute the channel.
    m_sliderArmed = false;
    m_slider->setValue(qBound(0, v, 100));
    m_sliderArmed = true;
    moveSliderToBar();
    m_slider->show();
    m_slider->raise();
}

void WindowActionController::sliderChanged(int value)
{
    if (!m_sliderArmed)
        return;
    SingleScreen *w = hovered();
    if (!w || !w->isPlaying())
        return;
    LiveBridge *bridge = LiveBridge::instance();
    const PLAYDATA pd = w->playData();
    const LiveSoundRules::Target target = soundTarget(w);
    const LiveBridge::SoundState sound = bridge->soundState();
    const LiveSoundRules::Steps steps = LiveSoundRules::volumeChanged(value, sound, target);
    // Zero means mute. The sound is closed if the rules say so, and the windows showing this
    // channel lose their audio flag and may rotate again.
    if (value <= 0) {
        m_bar->setSoundOn(false);
        if (steps.closeSound)
            bridge->closeSound();
        forChannel(pd.deviceId, pd.channel, [this](SingleScreen *o) {
            o->setAudioOn(false);
            m_grid->resumeRotationIfFree(o);
        });
        return;
    }
    if (steps.emitCloseVolume)
        emit m_grid->closeVolume();
    // Closing comes before opening, because there is one audio output and the old sound has to
    // give it up first.
    if (steps.closeSound)
        bridge->closeSound();
    // A playback's sound is the playback page's: it goes by the window handle.
    const bool playback = m_grid->isPlaybackMode();
    if (steps.openSound) {
        if (playback)
            bridge->openPlaySound(w->videoHandle());
        else
            bridge->openSound(pd.deviceId, pd.channel, pd.streamType);
    }
    if (steps.clearOtherChannels) {
        for (SingleScreen *o : m_grid->windows()) {
            const PLAYDATA od = o->playData();
            // Windows of the same channel are skipped, as they share the sound that is now on;
            // windows of other channels go silent and may rotate.
            if (o == w || !o->isPlaying() || (od.deviceId == pd.deviceId && od.channel == pd.channel))
                continue;
            o->setAudioOn(false);
            m_grid->resumeRotationIfFree(o);
        }
    }
    m_bar->setSoundOn(true);
    w->setAudioOn(true);
    forChannel(pd.deviceId, pd.channel, [](SingleScreen *o) { o->setAudioOn(true); });
    // The next slider step looks its window up through hovered(), so the hover is set to the
    // window the bar belongs to.
    m_grid->setHoverIndex(m_bar->windowIndex());
    // The level is sent after the sound has been opened above, by handle for a playback and by
    // channel for live.
    if (playback)
        bridge->setPlayVolume(w->videoHandle(), value);
    else
        bridge->setVolume(pd.deviceId, pd.channel, pd.streamType, value);
    m_grid->pauseRotation(w);
}

// ---- Hover bar -------------------------------------------------------------------------

void WindowActionController::showBar(int index)
{
    if (m_grid->isPlanEditMode() || !m_grid->isHoverBarEnabled())
        return;
    SingleScreen *w = windowOf(index);
    if (!w)
        return;
    // The bar may have served another window before, so its buttons are matched to this window and
    // to the bridge's state before it is shown.
    if (w->isPlaying()) {
        LiveBridge *bridge = LiveBridge::instance();
        const PLAYDATA pd = w->playData();
        const LiveBridge::ChannelState cs = bridge->channelState(pd.deviceId, pd.channel, pd.streamType);
        if (m_bar->recordOn() != cs.recording)
            m_bar->setRecordOn(cs.recording);
        if (m_bar->zoomOn() != w->isDigitalZoom())
            m_bar->setZoomOn(w->isDigitalZoom());
        if (m_bar->ptzOn() != w->isPtzOpen())
            m_bar->setPtzOn(w->isPtzOpen());
        if (m_bar->talkOn() != cs.talking)
            m_bar->setTalkOn(cs.talking);
        // Replay state is a matter of the live grid; in playback mode the bar's replay button and
        // layout are left untouched.
        if (!m_grid->isPlaybackMode()) {
            if (m_bar->replayOn() != w->isReplaying())
                m_bar->setReplayOn(w->isReplaying());
            m_bar->setReplayLayout(w->isReplaying());
        }
        moveSliderToBar();
        m_bar->setSoundOn(LiveSoundRules::owns(bridge->soundState(), soundTarget(w), false));
        // In a window of 163 pixels or less the bar is neither placed nor shown. In one 300 wide
        // and 200 high at the origin it becomes 300 by 24 and goes to y 176.
        if (w->width() > 163) {
            if (m_bar->width() != w->width())
                m_bar->setFixedSize(w->width(), 24);
            m_bar->move(w->x(), w->y() + w->height() - m_bar->height());
            // A hidden bar comes up only for the window set by bindBar(), so a call for a
            // different index refreshes it without showing it.
            if (m_bar->isHidden() && m_bar->windowIndex() == index) {
                m_bar->raise();
                m_bar->show();
            }
        }
    } else {
        m_bar->hide();
    }
    // The slider belongs to an earlier click, so it closes whenever the bar is refreshed;
    // volumeCtrl() opens it again.
    m_slider->hide();
}

void WindowActionController::hideBar()
{
    if (!m_grid->isPlanEditMode() && !m_bar->isHidden())
        m_bar->hide();
}

void WindowActionController::bindBar(int index)
{
    m_bar->setWindowIndex(index);
    // The direction buttons follow the hovered window, not the index given here, so the grid's
    // hover index must be up to date before this call.
    ptzButtonSet();
}

void WindowActionController::windowSelected(int index)
{
    if (m_bar->soundToggle())
        m_bar->setSoundToggle(false);
    if (!m_slider->isHidden())
        m_slider->hide();
    SingleScreen *w = windowOf(index);
    // Selecting a window with PTZ open moves the direction buttons to it, except in playback mode.
    if (!m_grid->isPlaybackMode() && w && w->isPtzOpen())
        showPtzButtonsLater(w);
}

void WindowActionController::afterMaximise(int index)
{
    SingleScreen *w = windowOf(index);
    // Maximising changes the window's geometry, so buttons in use have to be placed again; other
    // windows do not concern them.
    if (!w || index != m_grid->selectedIndex() || !w->isPtzOpen())
        return;
    m_bar->setPtzOn(true);
    showPtzButtonsLater(w);
}

// Ends the movements still held on one camera and leaves presses on other cameras in place.
void WindowActionController::releasePtzOf(int deviceId, int channel)
{
    for (const PtzPressTracker::Target &t : m_ptz.releaseFor(deviceId, channel))
        sendRelease(t);
}

void WindowActionController::windowClosed(int index)
{
    // Closing a window the bar is not bound to leaves the bar and the direction buttons as they
    // are.
    if (index != m_bar->windowIndex())
        return;
    m_bar->reset();
    m_bar->hide();
    hidePtzButtons();
}

void WindowActionController::pointerLeft()
{
    // This also ends a movement still held when the pointer leaves. The bar is not hidden here;
    // hideBar() does that.
    hidePtzButtons();
    m_slider->hide();
}

// ---- Notices --------------------------------------------------------------------------

void WindowActionController::onNotice(int code, int device, int channel, int result)
{
    switch (code) {
    case LogicCode::StartLocalRecord:
    case LogicCode::StopLocalRecord: {
        // A failed start or stop changes no flag, so the windows go on showing the state they had.
        if (result != 1)
            return;
        const bool on = code == LogicCode::StartLocalRecord;
        // The answer names a channel, not a window, so the windows that show it are updated
        // together and the bar only if it sits on one of them.
        forChannel(device, channel, [this, on](SingleScreen *w) {
            w->setRecording(on);
            if (isBarWindow(w))
                m_bar->setRecordOn(on);
            if (!on)
                m_grid->resumeRotationIfFree(w);
        });
        return;
    }
    case LogicCode::StartTalk:
        if (result == 1) {
            // The session opens on the answer, not on the request, so isOpen() reports a talk-back
            // that really runs.
            m_talk.onOpenAnswer(device, channel, 1);
            m_bar->setTalkOn(true);
            forChannel(device, channel, [](SingleScreen *w) {
                w->setTalkback(true);
                // Talk-back and listening exclude each other, so the audio flag goes off with the
                // talk flag on.
                w->setAudioOn(false);
            });
        } else {
            // A refused second talk-back leaves the one that runs alone.
            m_talk.onOpenAnswer(device, channel, result);
            // With a talk-back running on device 5, channel 1, a refusal for channel 2 clears the
            // talk flags of channel 2, while a repeated request refused for channel 1 leaves its
            // flags on.
            const bool runsHere = m_talk.isOpen() && m_talk.deviceId() == device && m_talk.channel() == channel;
            if (!runsHere) {
                forChannel(device, channel, [this](SingleScreen *w) {
                    w->setTalkback(false);
                    if (isBarWindow(w))
                        m_bar->setTalkOn(false);
                });
            }
            // The request had paused rotation for its window, so after a refusal the playing
            // windows are offered a resume; the grid decides which are free.
            for (SingleScreen *w : m_grid->windows())
                if (w->isPlaying())
                    m_grid->resumeRotationIfFree(w);
        }
        return;
    case LogicCode::StopTalk:
        if (result != 1)
            return;
        // The session closes only if device and channel match the talk-back that runs; an answer
        // for another channel leaves it open.
        m_talk.onCloseAnswer(device, channel, 1);
        m_bar->setTalkOn(false);
        forChannel(device, channel, [](SingleScreen *w) { w->setTalkback(false); });
        // Other windows are offered a resume too, not just those of this channel. The talk flags
        // were cleared before, so they no longer count when the grid decides.
        for (SingleScreen *w : m_grid->windows())
            if (w->isPlaying())
                m_grid->resumeRotationIfFree(w);
        return;
    default:
        return;
    }
}
