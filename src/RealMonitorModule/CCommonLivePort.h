// The live open/close flow's back-end calls, sent through CCommon.
#pragma once

#include "ILiveBackEndPort.h"

class CCommonLivePort : public ILiveBackEndPort
{
public:
    int startRealPlay(const PLAYDATA &data) override;
    void stopRealPlay(int hwnd, int stream, int channel, int deviceId, bool keep) override;
    void stopPlayback(int deviceId, int channel, int hwnd, int stream) override;
    int startPlayback(int hwnd, int channel, int deviceId, const QByteArray &record,
                      int stream) override;
    ChannelState channelState(int deviceId, int channel, int stream) override;
    SoundState soundState() override;
    void closeSound() override;
    void stopLocalRecord(int channel, int stream, int deviceId) override;
    void stopTalk(int deviceId, int channel) override;
    void setWindowPolling(int monitor, int index, int paused) override;

    // The sound output from CCommon::GetSoundState's result and its seven
    // outputs, in the order the call fills them.
    static SoundState soundFromOutputs(int result, const int outputs[7]);
};
