// What closing one window stops besides its own video: a local recording,
// a talk-back or the sound are shared by every window that shows the same
// channel, so they stop only with the last window that needs them.
#pragma once

#include <QList>

class LiveCloseRules
{
public:
    struct Shown  // another playing window of the grid
    {
        int deviceId;
        int channel;
        int streamType;
        bool audio;
    };
    struct Closing
    {
        int deviceId = 0;
        int channel = 0;
        int streamType = 0;
        int hwnd = 0;
        bool recordingFlag = false;
        bool talkbackFlag = false;
        bool audioFlag = false;
        bool recordingOnThisStream = false;   // GetChannelState, this stream
        bool recordingOnOtherStream = false;  // GetChannelState, 1 - stream
        bool talkingOnThisStream = false;
    };
    struct SoundOutput  // GetSoundState
    {
        bool open = false;
        int kind = 0;      // 1 live sound of a channel, 2 a playback handle
        int deviceId = 0;
        int channel = 0;
        int hwnd = 0;
    };
    struct Result
    {
        bool stopRecordThisStream = false;
        bool stopRecordOtherStream = false;
        bool stopTalk = false;
        bool closeSound = false;
    };

    // others: the grid's playing windows without the closing one.
    static Result decide(const Closing &w, const QList<Shown> &others, bool planEdit,
                         const SoundOutput &sound);
};
