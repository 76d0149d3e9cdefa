/*
 * Carries out the alarm video panes' requests by calling the CCommon bridge, the device list and
 * the global data centre. Each call looks the bridge up anew and never creates it: without one,
 * commands do nothing and queries return their defaults. Answers take the other way, from the
 * bridge's notice signal through onNotice to the port's answered signal. The bridge's functions
 * differ in the order of handle, device and channel, and as most are plain integers, the compiler
 * will not catch a swap.
 */
#include "CCommonAlarmVideoPort.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "GlobalDataCenter.h"
#include "HeldNotice.h"
#include "NoticeView.h"

namespace {
// VideoChannelKind and PlaybackStream are both 1 but go to different calls, so they are not
// interchangeable.
enum { MainStream = 0, VideoChannelKind = 1, PlaybackStream = 1, PlaybackSoundKind = 2 };

// The alarm recording calls take the device id as text, unlike the other calls here.
QString deviceText(int deviceId)
{
    return QString::number(deviceId);
}
}  // namespace

CCommonAlarmVideoPort::CCommonAlarmVideoPort()
{
    // Connected once, to the bridge present now. One created later gets the commands, but its
    // notices do not arrive here.
    if (CCommon *c = CCommon::existingInstance()) {
        connect(c, &CCommon::signalDeviceNotice, this, &CCommonAlarmVideoPort::onNotice);
        connect(c, &CCommon::signalDeviceDown, this, &AlarmVideoPort::deviceDown);
    }
}

void CCommonAlarmVideoPort::onNotice(void *notice)
{
    // The signal is sent from inside the callback, so directly connected listeners run while the
    // notice is being read.
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit answered(NoticeView(n)); });
}

AlarmVideoPort::State CCommonAlarmVideoPort::state(Kind kind, int handle)
{
    State s;
    // GetPlayInfo has a sixth output that State has no place for; it is received and dropped.
    int sixth = 0;
    if (CCommon *c = CCommon::existingInstance())
        c->GetPlayInfo(kind, handle, &s.open, &s.paused, &s.speedChanged, &s.speed, &s.sound, &sixth);
    return s;
}

bool CCommonAlarmVideoPort::keepsAlarmVideo(int deviceId)
{
    DeviceDBInfo device;
    // A device missing from the list counts as not keeping alarm video; the setting is read only
    // after the lookup succeeded.
    return CDevManager::instance()->getDevice(deviceId, device) && device.saveAlarmVideo > 0;
}

bool CCommonAlarmVideoPort::knowsChannel(int deviceId, int channel)
{
    GroupChannelRecord record;
    // Only whether the lookup succeeds matters; the record itself is discarded.
    return CDevManager::instance()->getChannel(deviceId, channel, VideoChannelKind, record);
}

bool CCommonAlarmVideoPort::channelPlaybackRuns(int deviceId, int channel)
{
    int playing = 0, playback = 0, recording = 0, talking = 0;
    // The call reports four activities at once, and only playback is used. It stays 0 without a
    // bridge, so the answer is then false.
    if (CCommon *c = CCommon::existingInstance())
        c->GetChannelState(deviceId, channel, PlaybackStream, &playing, &playback, &recording, &talking);
    return playback > 0;
}

qint64 CCommonAlarmVideoPort::playTime(int handle)
{
    CCommon *c = CCommon::existingInstance();
    // 0 also stands for no bridge, so a caller cannot tell the two apart.
    return c ? c->GetPlayTimeOf(handle) : 0;
}

void CCommonAlarmVideoPort::forgetPlayTime(int handle)
{
    if (CCommon *c = CCommon::existingInstance())
        c->RemovePlayTime(handle);
}

void CCommonAlarmVideoPort::startPlayback(int handle, int deviceId, int channel, const RecordAttribute &range)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StartPlayback(handle, channel, deviceId, &range, 0);
}

void CCommonAlarmVideoPort::pausePlayback(int handle, int deviceId, int channel)
{
    // Pause flag 0 both ways: the back end toggles.
    if (CCommon *c = CCommon::existingInstance())
        c->PausePlayback(channel, handle, deviceId, 0);
}

void CCommonAlarmVideoPort::stopPlayback(int handle, int deviceId, int channel, int flag)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopPlayback(deviceId, channel, handle, flag, 0);
}

void CCommonAlarmVideoPort::closeRecordSearch(int deviceId, int channel)
{
    if (CCommon *c = CCommon::existingInstance())
        c->CloseRecordSearch(deviceId, channel, 0);
}

void CCommonAlarmVideoPort::startAlarmRecord(int handle, int deviceId, int channel, const RecordAttribute &range,
                                             intptr_t requester)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StartAlarmRecord(deviceText(deviceId), channel, handle, &range, requester);
}

// Unlike pausePlayback, this states the wanted condition, 1 for paused and 0 for running, so the
// caller must know which one it wants.
void CCommonAlarmVideoPort::pauseAlarmRecord(int deviceId, int channel, bool pause)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PauseAlarmVideo(deviceText(deviceId), channel, pause ? 1 : 0);
}

// The requester is passed on as at the start, again as the last argument.
void CCommonAlarmVideoPort::stopAlarmRecord(int handle, int deviceId, int channel, intptr_t requester)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopAlarmRecord(deviceText(deviceId), channel, handle, requester);
}

void CCommonAlarmVideoPort::normal(int handle)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PlaybackNormal(handle);
}

void CCommonAlarmVideoPort::faster(int handle)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PlaybackFaster(handle);
}

void CCommonAlarmVideoPort::slower(int handle)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PlaybackSlower(handle);
}

// The direction is the bridge's second argument: 1 steps back, 0 forward.
void CCommonAlarmVideoPort::step(int handle, bool backward)
{
    if (CCommon *c = CCommon::existingInstance())
        c->PlaybackStep(handle, backward ? 1 : 0);
}

void CCommonAlarmVideoPort::saveVideo(int handle, const QString &folder)
{
    if (CCommon *c = CCommon::existingInstance())
        c->SaveAlarmVideo(handle, 0, folder);
}

void CCommonAlarmVideoPort::stopSaveVideo(int handle)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopAlarmVideoSave(handle);
}

// Comes from the global data centre, so it is answered even without a bridge, as is captureFolder.
QString CCommonAlarmVideoPort::videoFolder()
{
    return GlobalDataCenter::instance()->getVideoDir();
}

void CCommonAlarmVideoPort::capture(int handle, int deviceId, int channel, const QString &folder)
{
    if (CCommon *c = CCommon::existingInstance())
        c->CapturePlaybackPicture(deviceId, channel, handle, folder, 0);
}

QString CCommonAlarmVideoPort::captureFolder()
{
    return GlobalDataCenter::instance()->getCaptureDir();
}

void CCommonAlarmVideoPort::startDownload(int deviceId, int channel, const RecordAttribute &range,
                                          const QString &folder)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StartDownload(deviceId, channel, &range, folder, 0);
}

// Takes the range as well as device and channel, as startDownload does, but no folder.
void CCommonAlarmVideoPort::stopDownload(int deviceId, int channel, const RecordAttribute &range)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopDownload(deviceId, channel, &range);
}

// Returns the handle whose sound is on, but only for playback sound. With open 1, kind 2 and
// handle 7 the result is 7; with kind 1 it is 0, the same as for no sound at all.
int CCommonAlarmVideoPort::soundHandle()
{
    int open = 0, b = 0, kind = 0, deviceId = 0, channel = 0, handle = 0, g = 0;
    if (CCommon *c = CCommon::existingInstance())
        c->GetSoundState(&open, &b, &kind, &deviceId, &channel, &handle, &g);
    return open > 0 && kind == PlaybackSoundKind ? handle : 0;
}

void CCommonAlarmVideoPort::openSound(int handle)
{
    if (CCommon *c = CCommon::existingInstance())
        c->OpenPlaySound(handle);
}

void CCommonAlarmVideoPort::closeSound()
{
    if (CCommon *c = CCommon::existingInstance())
        c->CloseSound();
}

// The volume is passed on as it is; no range is checked here.
void CCommonAlarmVideoPort::setVolume(int handle, int volume)
{
    if (CCommon *c = CCommon::existingInstance())
        c->SetPlayVolume(handle, volume);
}

// Live pictures use the main stream, and stopLive names the same one, so the two must be changed
// together.
void CCommonAlarmVideoPort::startLive(int handle, int deviceId, int channel)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StartRealPlay(handle, MainStream, channel, deviceId, 0, 0);
}

void CCommonAlarmVideoPort::stopLive(int handle, int deviceId, int channel)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopRealPlay(handle, MainStream, channel, deviceId, 0);
}
