/*
 * Counts the idle windows from k on, cuts the channel list to the window limit, picks a larger
 * split if needed, then hands out windows in order.
 */
#include "GroupDropPlan.h"

int GroupDropPlan::splitFor(int m)
{
    if (m <= 1) return 1;
    if (m <= 4) return 4;
    if (m <= 6) return 6;
    if (m <= 8) return 8;
    if (m <= 9) return 9;
    if (m <= 16) return 16;
    if (m <= 25) return 25;
    if (m <= 36) return 36;
    return 64;
}

int GroupDropPlan::windowState(int videoState, bool playing)
{
    if (videoState == 1)
        return 1;
    return playing ? 2 : 0;
}

GroupDropPlan GroupDropPlan::make(int k, int windowCount, int channelCount, const StateOf &stateOf)
{
    GroupDropPlan p;
    p.windowCountAfter = windowCount;
    if (k < 1 || channelCount <= 0)
        return p;
    // A window whose open is pending counts as idle here but is skipped below.
    int idle = 0;
    for (int i = k; i <= windowCount; ++i)
        if (stateOf(i) != 2)
            ++idle;
    int n = channelCount;
    // With 16 windows, 4 of them idle, and 60 channels, 16 + 56 = 72 is 8 over the limit, so 52
    // channels stay and 16 + 48 = 64.
    if (n > idle && windowCount + n - idle > MaxWindows)
        n -= windowCount + n - idle - MaxWindows;
    p.channelsKept = qMax(0, n);
    if (n > idle) {
        p.splitRequest = splitFor(windowCount + n - idle);
        p.windowCountAfter = p.splitRequest;
    }
    int next = 0;
    for (int i = k; i <= p.windowCountAfter && next < p.channelsKept; ++i) {
        // Skipping a window uses up no channel, so assignments can end up shorter than
        // channelsKept.
        if (stateOf(i) != 0)
            continue;
        p.assignments.append({i, next++});
    }
    return p;
}
