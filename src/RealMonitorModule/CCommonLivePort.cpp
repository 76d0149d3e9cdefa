/*
 * Translates the port's calls into CCommon calls, reordering arguments and turning bools into
 * ints. The instance is looked up anew for each call and may be null: then starts return -1, state
 * queries return a default state and the other calls do nothing. No state is kept between calls.
 */
#include "CCommonLivePort.h"

#include "CCommon.h"

int CCommonLivePort::startRealPlay(const PLAYDATA &d)
{
    CCommon *c = CCommon::existingInstance();
    // The fifth argument is fixed at 1 here, whereas the starter in LiveScreenManager passes 0 in
    // that place.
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
    // StartPlayback gets a bare pointer without a length, so a record that is too short has to be
    // refused here. A longer one passes.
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
    // Starting from zero, an output the call leaves untouched reads as false. Only positive values
    // count as true, so -1 is false as well.
    int live = 0, playback = 0, recording = 0, talking = 0;
    c->GetChannelState(deviceId, channel, stream, &live, &playback, &recording, &talking);
    s.live = live > 0;
    s.playback = playback > 0;
    s.recording = recording > 0;
    s.talking = talking > 0;
    return s;
}

ILiveBackEndPort::SoundState CCommonLivePort::soundFromOutputs(int result, const int outputs[7])
{
    // The wrapper's order: open flag, a value not used here, kind (0 none,
    // 1 the live sound of a channel, 2 the sound of a playback handle),
    // device, channel from 1, the handle of a playback sound, a value not used.
    SoundState s;
    // On a negative result the outputs are not looked at and the default, closed state is
    // returned.
    if (result < 0)
        return s;
    s.kind = outputs[2];
    // Both conditions are needed: an open flag of 1 with kind 0 still counts as closed. Outputs 1,
    // 0, 1, 5, 3, 0, 0 give an open live sound of device 5, channel 3.
    s.open = outputs[0] == 1 && s.kind != 0;
    s.deviceId = outputs[3];
    s.channel = outputs[4];
    s.hwnd = outputs[5];
    return s;
}

ILiveBackEndPort::SoundState CCommonLivePort::soundState()
{
    CCommon *c = CCommon::existingInstance();
    if (!c)
        return SoundState();
    // Holds the seven outputs in call order, as soundFromOutputs expects; swapping two pointers
    // below would mix up the fields.
    int o[7] = {0, 0, 0, 0, 0, 0, 0};
    const int r = c->GetSoundState(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6]);
    return soundFromOutputs(r, o);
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
