// Where the eight PTZ direction buttons sit around a video window.
#pragma once

#include <QRect>

class PtzButtonPlacement
{
public:
    // Direction codes of request 601.
    enum Direction { Up = 1, Down, Left, Right, LeftUp, LeftDown, RightUp, RightDown };
    enum { First = Up, Last = RightDown };

    // The button's rectangle for a window at 'window' (grid coordinates).
    static QRect rectFor(int direction, const QRect &window);
    // Picture name under :/singleScreen ("lu", "l", ...).
    static const char *pictureName(int direction);
};
