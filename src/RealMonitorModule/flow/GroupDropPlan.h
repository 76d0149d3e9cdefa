// Where the channels of a group dropped on window k of a grid go: the grid
// grows so that every channel finds a window from k onwards (at most 64),
// windows that play or wait for an open are skipped, and windows before k
// are never used.
#pragma once

#include <QList>
#include <QPair>

#include <functional>

class GroupDropPlan
{
public:
    enum { MaxWindows = 64 };

    // Video state of window index i (0 idle, 1 open requested, 2 playing);
    // indices above the current count may still play while hidden.
    using StateOf = std::function<int(int index)>;

    int channelsKept = 0;   // channels left after the 64-window limit
    int splitRequest = 0;   // split to apply first, 0 when the grid does not grow
    int windowCountAfter = 0;
    QList<QPair<int, int>> assignments;  // (window index, channel position in the group's list)

    static GroupDropPlan make(int k, int windowCount, int channelCount, const StateOf &stateOf);
    // The split that holds m windows.
    static int splitFor(int m);
    // A window's state for the plan: a pending open (its live flag is on
    // already) is 1, a window that plays 2, any other 0.
    static int windowState(int videoState, bool playing);
};
