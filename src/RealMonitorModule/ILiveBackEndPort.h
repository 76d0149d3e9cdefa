// The back-end calls of the live open/close flow (CCommonLivePort sends them
// through CCommon; tests record them). Channels are counted from 1.
#pragma once

#include "PlayData.h"

#include <QByteArray>

class ILiveBackEndPort
{
public:
    struct ChannelState
    {
        bool live = false;
        bool playback = false;
        bool recording = false;
        bool talking = false;
    };
    struct SoundState
    {
        bool open = false;
        int kind = 0;
        int deviceId = 0;
        int channel = 0;
        int hwnd = 0;
    };

    virtual ~ILiveBackEndPort() = default;
    virtual int startRealPlay(const PLAYDATA &data) = 0;
    virtual void stopRealPlay(int hwnd, int stream, int channel, int deviceId, bool keep) = 0;
    virtual void stopPlayback(int deviceId, int channel, int hwnd, int stream) = 0;
    // record: the 616-byte record of the time range.
    virtual int startPlayback(int hwnd, int channel, int deviceId, const QByteArray &record,
                              int stream) = 0;
    virtual ChannelState channelState(int deviceId, int channel, int stream) = 0;
    virtual SoundState soundState() = 0;
    virtual void closeSound() = 0;
    virtual void stopLocalRecord(int channel, int stream, int deviceId) = 0;
    virtual void stopTalk(int deviceId, int channel) = 0;
    virtual void setWindowPolling(int monitor, int index, int paused) = 0;
};
