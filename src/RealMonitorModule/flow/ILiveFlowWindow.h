// A video window as the open/close flow drives it (the grid's windows
// implement it over SingleScreen; tests use plain records).
#pragma once

#include "PlayData.h"

class ILiveFlowWindow
{
public:
    // Why an open asked for this window came to nothing.
    enum OpenFailure {
        DeviceNotLoggedIn,  // refused before anything was sent
        OpenAnswerFailed    // the back end answered with a failure
    };

    virtual ~ILiveFlowWindow() = default;
    virtual int index() const = 0;
    virtual int videoHandle() const = 0;
    virtual PLAYDATA playData() = 0;
    virtual void setPlayData(const PLAYDATA &data) = 0;
    virtual int videoState() const = 0;
    // 0 also clears the channel and the live and replay flags.
    virtual void setVideoState(int state) = 0;
    virtual bool isLivePlaying() const = 0;
    virtual void setLivePlaying(bool on) = 0;
    virtual bool isReplaying() const = 0;
    virtual void setReplaying(bool on) = 0;
    virtual bool isRecording() const = 0;
    virtual void setRecording(bool on) = 0;
    virtual bool isTalkback() const = 0;
    virtual void setTalkback(bool on) = 0;
    virtual bool isAudioOn() const = 0;
    virtual void setAudioOn(bool on) = 0;
    virtual bool isPtzOpen() const = 0;
    virtual void setPtzOpen(bool on) = 0;
    virtual bool isDigitalZoom() const = 0;
    virtual void setDigitalZoom(bool on) = 0;
    virtual void setPlaybackWindow(int flag) = 0;
    virtual void startPlaybackTimer() = 0;
    virtual void StopPlayBackTimer() = 0;
    virtual void setRotationEnabled(bool on) = 0;
    // Tells the operator, on the window, that the open failed; the next open clears it.
    virtual void showOpenFailure(OpenFailure why) = 0;
    virtual bool isPlaying() const { return isLivePlaying() || isReplaying(); }
};
