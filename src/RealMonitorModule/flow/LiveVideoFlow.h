// Opening and closing live video in the windows of one grid: the video
// state of each window (0 closed, 1 open requested, 2 playing), the answers
// that move it, and what a close stops besides the window's own video.
#pragma once

#include "LiveBridge.h"
#include "ILiveFlowWindow.h"

#include <QList>

#include <functional>

class LiveOpenTracker;

class LiveVideoFlow
{
public:
    enum CloseMode {
        Normal,           // the operator, a new channel, a device going away
        AfterFailedOpen,  // the open was refused: reset locally, send no stop
        Reopen            // a stream change: only the video stops; recording,
                          // talk-back, sound and PTZ stay with the window
    };
    enum AnswerEffect { NoEffect, BecamePlaying, OpenFailed, StaleStopped };

    using Windows = std::function<QList<ILiveFlowWindow *>()>;

    // bridge null: the installed bridge at each call.
    LiveVideoFlow(LiveBridge *bridge, Windows windows, LiveOpenTracker *tracker = nullptr);

    void setViewRunning(bool on) { m_viewRunning = on; }
    void setPlanEdit(bool on) { m_planEdit = on; }
    void setMonitorMode(int mode) { m_monitorMode = mode; }

    // Returns the request's result; a refused open leaves the window closed.
    int playOnWindow(ILiveFlowWindow *w, const PLAYDATA &data);
    // Nothing for a closed window. A window whose open is pending is stopped
    // as well, so the back end does not start a stream nobody shows.
    void closeWindow(ILiveFlowWindow *w, bool keepRegistration, CloseMode mode = Normal);
    // Re-opens a playing window with another stream, keeping what it records,
    // talks and listens to.
    int changeStream(ILiveFlowWindow *w, int stream);

    // Instant replay of the last minute in place of the window's live video.
    int startInstantReplay(ILiveFlowWindow *w, qint64 nowSeconds);

    // Answers 201 (live) and 503 (instant replay); channel counted from 1
    // (a 503 notice carries it from 0).
    // A failed replay is left to the caller (it returns the window to live).
    AnswerEffect onOpenAnswer(int code, int hwnd, int deviceId, int channel, int result);

    ILiveFlowWindow *windowByHandle(int hwnd) const;
    // Resume check of a window while a view runs.
    void resumeRotationIfFree(ILiveFlowWindow *w);
    void pauseRotation(ILiveFlowWindow *w);

private:
    LiveBridge *port() const;

    LiveBridge *m_bridge;
    Windows m_windows;
    LiveOpenTracker *m_tracker;
    bool m_viewRunning = false;
    bool m_planEdit = false;
    int m_monitorMode = 0;
};
