#pragma once

// What runs on one channel of a logged-in device, as getChannelState reports
// it. The live, playback, local-recording and talk-back families set it.
struct SimChannelActivity
{
    bool liveMain = false;
    bool liveSub = false;
    bool playback = false;
    bool recording = false;
    bool talking = false;

    bool isIdle() const { return !liveMain && !liveSub && !playback && !recording && !talking; }
};
