// 3D positioning of a PTZ camera from a drag on its picture: the centre
// offset scaled to 16384 per surface side and a zoom value, negative when
// the drag ran right to left (zoom out).
#pragma once

#include <QPoint>
#include <QRect>

struct Ptz3dResult
{
    int x = 0;
    int y = 0;
    int zoom = 0;
};

class Ptz3dPosition
{
public:
    static Ptz3dResult compute(const QPoint &press, const QPoint &release, const QRect &surface);
};
