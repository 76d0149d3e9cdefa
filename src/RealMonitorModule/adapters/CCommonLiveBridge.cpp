/*
 * Forwards the live view's requests to CCommon, which is looked up anew on each call because it
 * may not exist. Without it, requests with a status result mostly return -1, while the others do
 * nothing or hand back zeroed values. Settings and message boxes go to GlobalDataCenter and
 * ZMessageBox and do not need CCommon. In the other direction, CCommon's device notices are linked
 * when a listener connects to this bridge, and are emitted again as answered.
 */
#include "CCommonLiveBridge.h"

#include "AppLifecycle.h"
#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "HeldNotice.h"
#include "LiveScreenManager.h"
#include "LogicBlock.h"
#include "MonitorViews.h"
#include "NoticeView.h"
#include "PageRegistry.h"
#include "PlanViewCache.h"
#include "PtzPadSettings.h"
#include "SingleScreenLiveAdapter.h"
#include "ViewEditBindings.h"
#include "ZMessageBox.h"

#include <QMetaMethod>

CCommonLiveBridge::CCommonLiveBridge(QObject *parent) : LiveBridge(parent)
{
    // Without a pad, no ptz3dSitChanged is forwarded from here; a pad that appears later is not
    // picked up.
    if (PtzPadSettings *pad = PageRegistry::instance().ptzPadSettings())
        connect(pad, &PtzPadSettings::positioningChanged, this, &LiveBridge::ptz3dSitChanged);
    connect(&PageRegistry::instance().lifecycle(), &AppLifecycle::exiting, this, &LiveBridge::appExiting);
    // The re-open manager registers live windows from the first request on.
    LiveScreenManager::instance();
}

int CCommonLiveBridge::startRealPlay(const PLAYDATA &d)
{
    CCommon *c = CCommon::existingInstance();
    // The fifth argument is 1 here, while the default starter of LiveScreenManager passes 0 for a
    // re-open.
    return c ? c->StartRealPlay(d.hwnd, d.streamType, d.channel, d.deviceId, 1, d.groupId) : -1;
}

void CCommonLiveBridge::stopRealPlay(int hwnd, int stream, int channel, int device, bool keep)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopRealPlay(hwnd, stream, channel, device, keep ? 1 : 0);
}

int CCommonLiveBridge::getBitRate(int hwnd, int device, int value, int *state, int *byteRate)
{
    // Cleared before the lookup, so the caller reads 0 and not an old value when there is no
    // CCommon.
    if (state)
        *state = 0;
    if (byteRate)
        *byteRate = 0;
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetBitRate(hwnd, device, value, state, byteRate) : 0;
}

int CCommonLiveBridge::setWindowRect(int stream, int draw, int device, int hwnd, const CUS_RECT &rect,
                                     int playbackWindow)
{
    static_assert(sizeof(CUS_RECT) == 16, "the back end reads four 32-bit values");
    CCommon *c = CCommon::existingInstance();
    return c ? c->SetWindowRect(stream, draw, device, hwnd, hwnd, &rect, playbackWindow) : -1;
}

void CCommonLiveBridge::ptzPosition3D(int device, int channel, int zoom, int x, int y)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzPosition3D(device, channel, zoom, x, y);
}

void CCommonLiveBridge::getVideoSize(int hwnd, int *playbackWindow, int *width, int *height)
{
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return;
    // playbackWindow goes both in and out. The local copy gives the call a valid address even when
    // the caller passed null, and the result is written back only if there is somewhere to put it.
    // With no CCommon the caller's value stays as it was, though width and height are already 0.
    int value = playbackWindow ? *playbackWindow : 0;
    c->GetVideoSize(hwnd, &value, width, height);
    if (playbackWindow)
        *playbackWindow = value;
}

qint64 CCommonLiveBridge::getPlayTimeOf(int hwnd)
{
    CCommon *c = CCommon::existingInstance();
    // Returns 0, not -1, when there is no CCommon.
    return c ? c->GetPlayTimeOf(hwnd) : 0;
}

void CCommonLiveBridge::removePlayTime(int hwnd)
{
    if (CCommon *c = CCommon::existingInstance())
        c->RemovePlayTime(hwnd);
}

int CCommonLiveBridge::playProfile()
{
    return GlobalDataCenter::instance()->getPlayProfile();
}

int CCommonLiveBridge::aspect()
{
    return GlobalDataCenter::instance()->getAspect();
}

int CCommonLiveBridge::showMessage(const QString &text, int buttons)
{
    return ZMessageBox::showMessage(text, buttons);
}

// Qt calls this when something connects to a signal of this bridge. Signals other than destroyed
// trigger the link, even ones that carry no answers; linkBridge makes repeated calls harmless.
void CCommonLiveBridge::connectNotify(const QMetaMethod &signal)
{
    LiveBridge::connectNotify(signal);
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        linkBridge();
}

// Connects to the current CCommon once. A second connection to the same object would emit answered
// twice for one notice, hence the comparison with m_linked. That QPointer turns null when its
// CCommon is destroyed, so a successor is linked even if it lands at the same address.
void CCommonLiveBridge::linkBridge()
{
    CCommon *c = CCommon::existingInstance();
    if (!c || c == m_linked)
        return;
    m_linked = c;
    connect(c, &CCommon::signalDeviceNotice, this, &CCommonLiveBridge::onNotice);
}

void CCommonLiveBridge::onNotice(void *notice)
{
    // The NoticeView is a temporary that ends with the emit, so a slot must take what it needs
    // before it returns.
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit answered(NoticeView(n)); });
}

void CCommonLiveBridge::planView(int viewId, PlanViewDBInfo *out)
{
    PlanViewCache::instance()->get(viewId, out);
}

void CCommonLiveBridge::addLiveWindow(int monitor, SingleScreen *window)
{
    LiveScreenManager *m = LiveScreenManager::instance();
    // Must come before addWindow, which files the window under the current monitor: 3 puts it in
    // list 2. The null page keeps the page already stored for that monitor.
    m->setCurrentMonitor(monitor, nullptr);
    m->addWindow(new SingleScreenLiveAdapter(window));
}

int CCommonLiveBridge::startPlayback(int hwnd, int channel, int device, const QByteArray &record, int stream)
{
    CCommon *c = CCommon::existingInstance();
    // Only a pointer is handed on, with no length, so a record that is too short has to be refused
    // here.
    if (!c || record.size() < LogicBlock::RecordAttributeSize)
        return -1;
    return c->StartPlayback(hwnd, channel, device, record.constData(), stream);
}

void CCommonLiveBridge::stopPlayback(int device, int channel, int hwnd, int stream)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopPlayback(device, channel, hwnd, 1, stream);
}

LiveBridge::ChannelState CCommonLiveBridge::channelState(int device, int channel, int stream)
{
    ChannelState s;
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return s;
    // The zeros stand for "off" if an output is not filled. Only values above 0 count as on, so a
    // negative one reads as false, like the defaults returned without CCommon.
    int live = 0, playback = 0, recording = 0, talking = 0;
    c->GetChannelState(device, channel, stream, &live, &playback, &recording, &talking);
    s.live = live > 0;
    s.playback = playback > 0;
    s.recording = recording > 0;
    s.talking = talking > 0;
    return s;
}

// Works on the numbers alone and needs no CCommon. A negative result gives the default state,
// closed and of kind 0. For example, result 0 with outputs 1, 0, 1, 12, 3, 0, 0 gives an open
// sound of kind 1 on device 12, channel 3.
LiveBridge::SoundState CCommonLiveBridge::soundFromOutputs(int result, const int outputs[7])
{
    // The wrapper's order: open flag, a value not used here, kind (0 none,
    // 1 the live sound of a channel, 2 the sound of a playback handle),
    // device, channel from 1, the handle of a playback sound, a value not used.
    SoundState s;
    if (result < 0)
        return s;
    s.kind = outputs[2];
    // Needs kind to be set first: an open flag of 1 with kind 0 still counts as closed.
    s.open = outputs[0] == 1 && s.kind != 0;
    s.deviceId = outputs[3];
    s.channel = outputs[4];
    s.hwnd = outputs[5];
    return s;
}

LiveBridge::SoundState CCommonLiveBridge::soundState()
{
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return SoundState();
    int o[7] = {0, 0, 0, 0, 0, 0, 0};
    const int r = c->GetSoundState(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
    return soundFromOutputs(r, o);
}

void CCommonLiveBridge::closeSound()
{
    if (CCommon *c = CCommon::existingInstance())
        c->CloseSound();
}

void CCommonLiveBridge::stopLocalRecord(int channel, int stream, int device)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopLocalRecord(channel, stream, device, 1);
}

void CCommonLiveBridge::stopTalk(int device, int channel)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopTalk(device, channel);
}

void CCommonLiveBridge::setWindowPolling(int monitor, int index, int paused)
{
    // CCommon is only a condition here: the pause itself goes to MonitorViews.
    if (CCommon::existingInstance())
        MonitorViews::instance()->setWindowPolling(monitor, index, paused);
}

void CCommonLiveBridge::startLocalRecord(int channel, int stream, int device)
{
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return;
    // The back end appends its file name to the folder as given.
    QString folder = GlobalDataCenter::instance()->getVideoDir();
    // Without the separator the file name would run into the last folder name. A setting of
    // "media/video" becomes "media/video/", and one that already ends in a slash is left alone.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    c->StartLocalRecord(channel, stream, device, folder, 0, 0);
}

int CCommonLiveBridge::captureRealPicture(int channel, int stream, int hwnd, int device,
                                          const QString &folder)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->CaptureRealPicture(channel, stream, hwnd, device, folder) : -1;
}

int CCommonLiveBridge::capturePlaybackPicture(int device, int channel, int hwnd, const QString &folder,
                                              int stream)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->CapturePlaybackPicture(device, channel, hwnd, folder, stream) : -1;
}

QString CCommonLiveBridge::captureDir()
{
    return GlobalDataCenter::instance()->getCaptureDir();
}

int CCommonLiveBridge::startTalk(int device, int mode, int channel)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->StartTalk(device, mode, channel) : -1;
}

int CCommonLiveBridge::openSound(int device, int channel, int stream)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->OpenSound(device, channel, stream) : -1;
}

int CCommonLiveBridge::setVolume(int device, int channel, int stream, int volume)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->SetVolume(device, channel, stream, volume) : -1;
}

int CCommonLiveBridge::getVolume(int device, int channel, int stream, int *volume)
{
    // A caller that ignores the result sees volume 0; only the -1 tells a missing CCommon from a
    // muted sound.
    if (volume)
        *volume = 0;
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetVolume(device, channel, stream, volume) : -1;
}

int CCommonLiveBridge::openPlaySound(int hwnd)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->OpenPlaySound(hwnd) : -1;
}

int CCommonLiveBridge::setPlayVolume(int hwnd, int volume)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->SetPlayVolume(hwnd, volume) : -1;
}

int CCommonLiveBridge::getPlayVolume(int hwnd, int *volume)
{
    if (volume)
        *volume = 0;
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetPlayVolume(hwnd, volume) : -1;
}

// When o is given it must have room for six ints, because all six are cleared even if the request
// cannot be made. A null o is allowed: the values then go to the local array and only the return
// value reaches the caller.
qint64 CCommonLiveBridge::getPlayInfo(int kind, int hwnd, int *o)
{
    int local[6] = {0, 0, 0, 0, 0, 0};
    int *v = o ? o : local;
    for (int i = 0; i < 6; ++i)
        v[i] = 0;
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetPlayInfo(kind, hwnd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) : -1;
}

int CCommonLiveBridge::ptzSpeed(int monitor)
{
    const PtzPadSettings *pad = PageRegistry::instance().ptzPadSettings();
    // With no pad the slowest speed applies, so the caller still gets a usable value.
    return pad ? pad->speed(monitor) : PtzPadSettings::SlowestSpeed;
}

void CCommonLiveBridge::ptzControlDirection(int device, int direction, int channel, int speed, int start)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PtzControlDirection(device, direction, channel, speed, start);
}

void CCommonLiveBridge::setBindingStream(int window, int stream)
{
    // As in setWindowPolling, CCommon only decides whether the binding is touched.
    if (CCommon::existingInstance())
        ViewEditBindings::instance()->setStream(window, stream);
}
