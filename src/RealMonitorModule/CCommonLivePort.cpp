#include "CCommonLivePort.h"

#include "CCommon.h"

int CCommonLivePort::startRealPlay(const PLAYDATA &d)
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->StartRealPlay(d.hwnd, d.streamType, d.channel, d.deviceId, 1, d.groupId) : -1;
}

void CCommonLivePort::stopRealPlay(int hwnd, int stream, int channel, int deviceId, bool keep)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopRealPlay(hwnd, stream, channel, deviceId, keep ? 1 : 0);
}

void CCommonLivePort::stopPlayback(int deviceId, int channel, int hwnd, int stream)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopPlayback(deviceId, channel, hwnd, 1, stream);
}

int CCommonLivePort::startPlayback(int hwnd, int channel, int deviceId, const QByteArray &record,
                                   int stream)
{
    CCommon *c = CCommon::existingInstance();
    if (!c || record.size() < CCommon::RecordAttributeSize)
        return -1;
    return c->StartPlayback(hwnd, channel, deviceId, record.constData(), stream);
}

ILiveBackEndPort::ChannelState CCommonLivePort::channelState(int deviceId, int channel, int stream)
{
    ChannelState s;
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return s;
    int live = 0, playback = 0, recording = 0, talking = 0;
    c->GetChannelState(deviceId, channel, stream, &live, &playback, &recording, &talking);
    s.live = live > 0;
    s.playback = playback > 0;
    s.recording = recording > 0;
    s.talking = talking > 0;
    return s;
}

ILiveBackEndPort::SoundState CCommonLivePort::soundState()
{
    SoundState s;
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return s;
    int open = 0, b = 0, kind = 0, device = 0, channel = 0, f = 0, g = 0;
    if (c->GetSoundState(&open, &b, &kind, &device, &channel, &f, &g) < 0)
        return s;
    s.open = open == 1;
    s.kind = kind;
    s.deviceId = device;
    s.channel = channel;
    s.hwnd = b;
    return s;
}

void CCommonLivePort::closeSound()
{
    if (CCommon *c = CCommon::existingInstance())
        c->CloseSound();
}

void CCommonLivePort::stopLocalRecord(int channel, int stream, int deviceId)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopLocalRecord(channel, stream, deviceId, 1);
}

void CCommonLivePort::stopTalk(int deviceId, int channel)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopTalk(deviceId, channel);
}

void CCommonLivePort::setWindowPolling(int monitor, int index, int paused)
{
    if (CCommon *c = CCommon::existingInstance())
        c->SetWindowPolling(monitor, index, paused);
}
