/*
 * Forwards the playback page's commands and queries to the bridge and relays the bridge's device
 * notices as recordAnswered. Each call fetches the bridge again and keeps no playback state here,
 * so a bridge created later is picked up by the next call. Without one, commands that return a
 * code give -1, numeric queries give 0 and the state queries return a default-built struct;
 * otherwise the bridge's own result is passed on unchanged.
 */
#include "CCommonPlaybackPort.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "HeldNotice.h"
#include "RecordNoticeView.h"

namespace {
// The bridge when it exists; the page keeps working (and sends nothing)
// while the back end is missing.
CCommon *bridge() { return CCommon::existingInstance(); }
} // namespace

CCommonPlaybackPort::CCommonPlaybackPort()
{
    // This is the only place that connects the notices: a bridge created after this object serves
    // its calls but delivers no answers through it.
    if (CCommon *c = bridge())
        connect(c, &CCommon::signalDeviceNotice, this, &CCommonPlaybackPort::onNotice);
}

// Every notice read is passed on without a check of device or requester, so receivers have to
// recognise their own.
void CCommonPlaybackPort::onNotice(void *notice)
{
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit recordAnswered(RecordNoticeView(n)); });
}

// The bridge's second argument is fixed at 1; the others go through in the order given. The return
// value is the bridge's code, while answers come separately through recordAnswered.
int CCommonPlaybackPort::searchRecords(int type, int channel, const QString &begin, const QString &end,
                                       int deviceId, const QString &card, int subStream,
                                       intptr_t requester)
{
    CCommon *c = bridge();
    return c ? c->SearchRecordFiles(type, 1, channel, begin, end, deviceId, card, subStream, requester) : -1;
}

int CCommonPlaybackPort::closeRecordSearch(int deviceId, int channel, int stream)
{
    CCommon *c = bridge();
    return c ? c->CloseRecordSearch(deviceId, channel, stream) : -1;
}

int CCommonPlaybackPort::startPlayback(int hwnd, int channel, int deviceId,
                                       const RecordAttribute &record, int subStream)
{
    CCommon *c = bridge();
    return c ? c->StartPlayback(hwnd, channel, deviceId, &record, subStream) : -1;
}

// The order of channel, window and device differs between pausePlayback, stopPlayback and
// syncPlayback. All are plain ints, so a swapped pair compiles without complaint; check each call
// against its own signature.
int CCommonPlaybackPort::pausePlayback(int channel, int hwnd, int deviceId, int pause)
{
    CCommon *c = bridge();
    return c ? c->PausePlayback(channel, hwnd, deviceId, pause) : -1;
}

int CCommonPlaybackPort::stopPlayback(int deviceId, int channel, int hwnd, int flag, int stream)
{
    CCommon *c = bridge();
    return c ? c->StopPlayback(deviceId, channel, hwnd, flag, stream) : -1;
}

int CCommonPlaybackPort::syncPlayback(int deviceId, int hwnd, int channel, int time)
{
    CCommon *c = bridge();
    return c ? c->SyncPlayback(deviceId, hwnd, channel, time) : -1;
}

// LocalFile goes to the LocalPlay functions and any other kind to the Playback ones; slower,
// normal and step choose the same way. The missing bridge is tested first, so neither branch runs
// on null.
int CCommonPlaybackPort::faster(Kind kind, int hwnd)
{
    CCommon *c = bridge();
    return !c ? -1 : kind == LocalFile ? c->LocalPlayFaster(hwnd) : c->PlaybackFaster(hwnd);
}

int CCommonPlaybackPort::slower(Kind kind, int hwnd)
{
    CCommon *c = bridge();
    return !c ? -1 : kind == LocalFile ? c->LocalPlaySlower(hwnd) : c->PlaybackSlower(hwnd);
}

int CCommonPlaybackPort::normal(Kind kind, int hwnd)
{
    CCommon *c = bridge();
    return !c ? -1 : kind == LocalFile ? c->LocalPlayNormal(hwnd) : c->PlaybackNormal(hwnd);
}

int CCommonPlaybackPort::step(Kind kind, int hwnd, bool backward)
{
    CCommon *c = bridge();
    const int b = backward ? 1 : 0;
    return !c ? -1 : kind == LocalFile ? c->LocalPlayStep(hwnd, b) : c->PlaybackStep(hwnd, b);
}

int CCommonPlaybackPort::openLocalFile(int value, const QString &path, int hwnd)
{
    CCommon *c = bridge();
    return c ? c->OpenLocalFile(value, path, hwnd) : -1;
}

int CCommonPlaybackPort::stopPlayHandle(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->StopPlayHandle(hwnd) : -1;
}

int CCommonPlaybackPort::pausePlayHandle(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->PausePlayHandle(hwnd) : -1;
}

void CCommonPlaybackPort::seek(int hwnd, float position)
{
    if (CCommon *c = bridge())
        c->SeekPlayback(hwnd, position);
}

float CCommonPlaybackPort::playPosition(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->GetPlayPosition(hwnd) : 0.f;
}

// The back end's play time is the time played, its file time the length of
// the file.
int CCommonPlaybackPort::playedSeconds(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->GetPlayTime(hwnd) : 0;
}

int CCommonPlaybackPort::fileSeconds(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->GetFileTime(hwnd) : 0;
}

// Unlike the speed calls, this hands the kind to the bridge as a number, so the values of Kind
// have to match what GetPlayInfo expects.
PlayState CCommonPlaybackPort::playState(Kind kind, int hwnd)
{
    PlayState s;
    if (CCommon *c = bridge())
        c->GetPlayInfo(kind, hwnd, &s.playing, &s.paused, &s.stepping, &s.rate, &s.sound, &s.stream);
    return s;
}

// Asks a different bridge function from playedSeconds, and returns 64 bits; the two are not
// interchangeable.
qint64 CCommonPlaybackPort::playTimeOf(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->GetPlayTimeOf(hwnd) : 0;
}

void CCommonPlaybackPort::forgetPlayTime(int hwnd)
{
    if (CCommon *c = bridge())
        c->RemovePlayTime(hwnd);
}

void CCommonPlaybackPort::forgetAllPlayTimes()
{
    if (CCommon *c = bridge())
        c->ClearPlayTimeMap();
}

bool CCommonPlaybackPort::isLoggedIn(int deviceId)
{
    CCommon *c = bridge();
    return c && c->IsDeviceLoggedIn(deviceId);
}

// The last two outputs, recording and talking, are not wanted here and are passed as null.
IPlaybackBackEnd::ChannelState CCommonPlaybackPort::channelState(int deviceId, int channel, int stream)
{
    ChannelState s;
    if (CCommon *c = bridge())
        c->GetChannelState(deviceId, channel, stream, &s.playing, &s.recordingOpen, nullptr, nullptr);
    return s;
}

// Reads the device directory, not the bridge, so it also answers while the bridge is missing. An
// unknown device gives 0.
int CCommonPlaybackPort::manufacturer(int deviceId)
{
    DeviceDBInfo d;
    return CDevManager::instance()->getDevice(deviceId, &d) ? d.manufactory : 0;
}

int CCommonPlaybackPort::openSound(int hwnd)
{
    CCommon *c = bridge();
    return c ? c->OpenPlaySound(hwnd) : -1;
}

// Takes no window, unlike openSound: the bridge is not told whose sound to close.
int CCommonPlaybackPort::closeSound()
{
    CCommon *c = bridge();
    return c ? c->CloseSound() : -1;
}

// The volume comes back through the pointer and the call's own result is dropped, so 0 can mean
// silence as well as no bridge.
int CCommonPlaybackPort::volume(int hwnd)
{
    int v = 0;
    if (CCommon *c = bridge())
        c->GetPlayVolume(hwnd, &v);
    return v;
}

int CCommonPlaybackPort::setVolume(int hwnd, int volume)
{
    CCommon *c = bridge();
    return c ? c->SetPlayVolume(hwnd, volume) : -1;
}
