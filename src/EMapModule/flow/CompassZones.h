#ifndef COMPASSZONES_H
#define COMPASSZONES_H

#include <QPoint>
#include <QRect>
#include <QSize>

// The compass's four hit zones over its picture: 1 left, 2 right, 3 up, 4 down.
class CompassZones
{
public:
    enum Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    explicit CompassZones(const QSize &picture);
    QRect zone(int direction) const;
    // The first zone, in the order 1 to 4, that holds the point; None else.
    int directionAt(const QPoint &p) const;

private:
    QRect m_zones[4];
};

#endif
