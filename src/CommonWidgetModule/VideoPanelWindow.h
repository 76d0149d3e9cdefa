#pragma once

#include "IPlanViewPanel.h"

#include <QString>

// One video window of the video panel, as the pages that embed the panel
// drive it (numbered from 1 within its panel).
class VideoPanelWindow : public IPlanViewWindow
{
public:
    enum VideoState { Closed = 0, OpenRequested = 1, Playing = 2 };

    virtual int index() const = 0;
    virtual void setVideoState(int state) = 0;
    // The window shows recorded video (playback) rather than live video.
    virtual void setReplaying(bool on) = 0;
    virtual void setDigitalZoom(bool on) = 0;
    virtual void setAudioOn(bool on) = 0;
    // Fits the video surface to the window again after a stream started.
    virtual void layoutVideoSurface() = 0;
    // Shows (capture) or drops the still picture that stands for a paused stream.
    virtual void onSlotPauseScreenShot(bool capture) = 0;
    // The picture shown while no video plays; empty for none.
    virtual void setBackgroundImage(const QString &path) = 0;
    // Paints the window again.
    virtual void redraw() = 0;
};
