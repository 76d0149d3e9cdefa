#pragma once

// The live view's record of windows that show live video, so it can re-open
// them when their device logs in again.
//
// The bridge registers a window after it sent a live request for it and
// forgets it after a stop (unless the caller keeps the registration). The
// live-screen manager of the live view implements this and is installed with
// CCommon::SetLiveScreenRegistry at start-up (GUI thread); without one the
// bridge registers nothing.
class ILiveScreenRegistry
{
public:
    virtual ~ILiveScreenRegistry() = default;
    // channel counted from 1
    virtual void addPlayingWindow(int hwnd, int channel, int streamType, int deviceId,
                                  int groupId) = 0;
    virtual void removePlayingWindow(int hwnd) = 0;
};
