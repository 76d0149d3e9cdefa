/*
 * Maps a direction code to the button's rectangle along the inside edge of the window and to its
 * picture name. Both switches have to cover the same codes.
 */
#include "PtzButtonPlacement.h"

QRect PtzButtonPlacement::rectFor(int direction, const QRect &r)
{
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    switch (direction) {
    case LeftUp: return QRect(x + 1, y + 20, 22, 22);
    // Centred with 30 and not the button's own 22, so the button sits 4 pixels above the true
    // middle: in a height of 330 it starts at 150.
    case Left: return QRect(x + 1, y + (h - 30) / 2, 22, 22);
    case LeftDown: return QRect(x + 1, y + h - 54, 22, 23);
    case RightUp: return QRect(x + w - 25, y + 20, 22, 22);
    case Right: return QRect(x + w - 23, y + (h - 30) / 2, 22, 22);
    case RightDown: return QRect(x + w - 25, y + h - 55, 22, 22);
    case Up: return QRect(x + w / 2, y + 20, 22, 22);
    case Down: return QRect(x + w / 2, y + h - 55, 22, 22);
    // An unknown code gives a null rectangle, as pictureName gives an empty name.
    default: return QRect();
    }
}

const char *PtzButtonPlacement::pictureName(int direction)
{
    switch (direction) {
    case LeftUp: return "lu";
    case Left: return "l";
    case LeftDown: return "ld";
    case RightUp: return "ru";
    case Right: return "r";
    case RightDown: return "rd";
    case Up: return "u";
    case Down: return "d";
    default: return "";
    }
}
