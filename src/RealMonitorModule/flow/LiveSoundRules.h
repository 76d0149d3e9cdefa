// The live sound of the grid: one audio output at a time, owned by the back
// end. Decides what a volume change on a window does to that output.
#pragma once

#include "LiveBridge.h"

class LiveSoundRules
{
public:
    struct Target  // the window the slider belongs to
    {
        int deviceId = 0;
        int channel = 0;
        int hwnd = 0;
    };
    struct Steps
    {
        bool closeSound = false;      // close the open output first
        bool openSound = false;       // open the window's channel
        bool emitCloseVolume = false; // tell the playback page live view took the sound
        bool clearOtherChannels = false; // other channels' windows lose their audio flag
        bool setVolume = false;
        bool audioOn = false;         // the windows of the channel get the audio flag
    };

    // Whether the open output is the window's: the live sound of its channel,
    // or (playback sound, or any sound in playback mode) its handle.
    static bool owns(const LiveBridge::SoundState &s, const Target &w, bool playbackMode);
    // The slider moved to v on window w.
    static Steps volumeChanged(int v, const LiveBridge::SoundState &s, const Target &w);
};
