#pragma once

#include "ChannelBindDBInfo.h"

#include <QList>

// One video window of a panel that runs views (a live monitor page or the
// view editor's preview), as MonitorViews and ViewEditBindings drive it.
class IPlanViewWindow
{
public:
    virtual ~IPlanViewWindow() = default;

    // The window's own rotation through a view's bindings.
    virtual void setPlanViewBindings(const QList<ChannelBindRecord> &bindings) = 0;
    virtual void startPlanViewTimer() = 0;
    virtual void stopPlanView() = 0;

    virtual int videoHandle() const = 0;
    virtual bool isLivePlaying() const = 0;
    virtual bool isPlaying() const = 0;
    // What the window is set to show (channel counted from 1).
    virtual void playTarget(int *hwnd, int *streamType, int *channel, int *deviceId) const = 0;
    // Sets what the window shows and marks it as opening live video
    // (play data, video state 1, live playing).
    virtual void preparePlay(int hwnd, int streamType, int channel, int deviceId, int windowIndex,
                             int groupId) = 0;
};

// A panel of video windows numbered from 1.
//
// The running views sit below the live view, so they reach the monitor pages'
// panels and the view editor's panel through this interface. The live view
// implements it over its video panel and installs it with
// MonitorViews::setPanel (pages 1 to 4) and ViewEditBindings::setPreviewPanel
// (view editor), on the GUI thread.
class IPlanViewPanel
{
public:
    virtual ~IPlanViewPanel() = default;
    // The window with that index; an index outside the panel may give its first
    // window; nullptr when there is none.
    virtual IPlanViewWindow *windowAt(int index) = 0;
};
