// The order in which the video panel goes into and out of full screen: the
// page around it, the grid, the page stack and the control bar each take one
// step; the panel carries them out in the order given here.
#pragma once

#include <QList>

class FullScreenChoreography
{
public:
    enum Step {
        HideHolder,
        TakeGridOutOfStack,
        GridEnterFullScreen,
        BarEnterFullScreen,
        PutGridIntoStack,
        GridLeaveFullScreen,
        BarLeaveFullScreen,
        ShowHolder,
        GridReleaseKeyboard,
        GridGrabKeyboard,
        ShowBar,
        HideBar
    };

    // The full-screen button or the grid's own request: a toggle.
    static QList<Step> toggle(bool gridFullScreen);
    // Escape, or the grid's request to leave: nothing unless full screen.
    static QList<Step> leave(bool gridFullScreen);
    // The grid asks for the control bar while in full screen.
    static QList<Step> showBar(bool barLocked, bool barVisible);
    static QList<Step> hideBar(bool barVisible);
};
