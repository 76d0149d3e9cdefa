// What the back end says of one window's playback (kind 1 device, 2 local
// file): the three button flags, the rate value, sound and stream.
#pragma once

struct PlayState
{
    int playing = 0;
    int paused = 0;
    int stepping = 0;    // the back end's third flag
    int rate = 0;
    int sound = 0;
    int stream = 0;

    bool plays() const { return playing > 0 || paused > 0 || stepping > 0; }
};
