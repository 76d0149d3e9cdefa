// Which stream a live window gets when it is maximised or restored.
#pragma once

class StreamRule
{
public:
    // Stream to re-open a window with when it is maximised, or -1 for none.
    static int onMaximise(bool livePlaying, bool viewRunning, bool playbackMode, int stream);

    // Stream to re-open a window with when it is restored into a split of
    // windowCount windows, or -1 for none. profile is the configured stream.
    static int onRestore(bool livePlaying, bool viewRunning, bool playbackMode, int windowCount,
                         int stream, int profile);
};
