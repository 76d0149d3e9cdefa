/*
 * Returns fixed step lists and keeps no state; the caller passes in what is full screen, locked or
 * visible, and an empty list means nothing to do.
 */
#include "FullScreenChoreography.h"

QList<FullScreenChoreography::Step> FullScreenChoreography::toggle(bool gridFullScreen)
{
    if (gridFullScreen)
        return leave(true);
    return {HideHolder, TakeGridOutOfStack, GridEnterFullScreen, BarEnterFullScreen,
            GridReleaseKeyboard};
}

QList<FullScreenChoreography::Step> FullScreenChoreography::leave(bool gridFullScreen)
{
    if (!gridFullScreen)
        return {};
    // The holder returns last, mirroring entry, which hides it first.
    return {PutGridIntoStack, GridLeaveFullScreen, BarLeaveFullScreen, ShowHolder,
            GridReleaseKeyboard};
}

QList<FullScreenChoreography::Step> FullScreenChoreography::showBar(bool barLocked, bool barVisible)
{
    if (barLocked || barVisible)
        return {};
    return {ShowBar, GridReleaseKeyboard};
}

QList<FullScreenChoreography::Step> FullScreenChoreography::hideBar(bool barVisible)
{
    if (!barVisible)
        return {};
    // The grid holds the keyboard while the bar is hidden; showBar releases it.
    return {HideBar, GridGrabKeyboard};
}
