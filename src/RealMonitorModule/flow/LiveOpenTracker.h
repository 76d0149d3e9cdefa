// Matches back-end answers to the open requests that asked for them.
//
// Open answers (201 live, 503 instant replay) carry only the window handle,
// device and channel, and a window may be closed and re-opened before the
// answer to its first request arrives. Every request sent is queued per
// handle; an answer consumes its own entry, and only the answer to the
// newest request of a handle may change the window. A success answer that
// arrives for a window closed meanwhile asks for a stop, because the back
// end has started a stream nobody shows.
//
// Handles are unique in the process, so one tracker serves every grid.
#pragma once

#include "LogicMdlCodes.h"

#include <QHash>
#include <QList>

class LiveOpenTracker
{
public:
    enum Kind { Live = LogicCode::StartRealPlay, Replay = LogicCode::StartPlayback };
    enum Action {
        Ignore,        // stale or foreign answer: the window stays as it is
        MarkPlaying,   // video state 2
        CloseLocally,  // failed open: reset the window, send no stop
        StopStale      // success for a window closed meanwhile: send the stop again
    };

    struct Window
    {
        int videoState = 0;  // 0 closed, 1 open requested, 2 playing
        int deviceId = 0;
        int channel = 0;     // counted from 1
        bool replay = false; // the pending open is an instant replay
    };

    static LiveOpenTracker &instance();

    void requestSent(int hwnd, Kind kind, int deviceId, int channel, int stream = 0);
    // The window's state when the answer arrives; channel counted from 1.
    // stream receives the stream the matched request asked for (for a stop).
    Action answerArrived(int hwnd, Kind kind, int deviceId, int channel, int result,
                         const Window &window, int *stream = nullptr);
    int outstanding(int hwnd) const;
    void clear() { m_pending.clear(); }

    // A new channel may be played in a window unless its open is pending.
    static bool acceptsNewChannel(int videoState) { return videoState != 1; }

private:
    struct Request
    {
        Kind kind;
        int deviceId;
        int channel;
        int stream;
    };
    QHash<int, QList<Request>> m_pending;
};
