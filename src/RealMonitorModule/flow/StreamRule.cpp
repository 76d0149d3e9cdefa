/*
 * Pure decisions from the caller's flags: a window that is not live, runs a view or is in playback
 * keeps its stream, answered as -1.
 */
#include "StreamRule.h"

int StreamRule::onMaximise(bool livePlaying, bool viewRunning, bool playbackMode, int stream)
{
    if (!livePlaying || viewRunning || playbackMode || stream == 0)
        return -1;
    return 0;
}

int StreamRule::onRestore(bool livePlaying, bool viewRunning, bool playbackMode, int windowCount,
                          int stream, int profile)
{
    if (!livePlaying || viewRunning || playbackMode)
        return -1;
    if (windowCount >= 5)
        return 1;
    return stream != profile ? profile : -1;
}
