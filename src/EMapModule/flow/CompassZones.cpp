/*
 * Cuts a picture into a cross of four rectangles and looks points up in them.
 */
#include "CompassZones.h"

CompassZones::CompassZones(const QSize &picture)
{
    // A 100 by 100 picture gets zones of 30 by 30 starting at 0, 30 or 60; the centre and the
    // corners belong to none.
    const int w = picture.width();
    const int h = picture.height();
    const int w3 = int(0.3 * w);
    const int h3 = int(0.3 * h);
    m_zones[0] = QRect(0, h3, w3, h3);
    m_zones[1] = QRect(int(0.6 * w), h3, w3, h3);
    m_zones[2] = QRect(w3, 0, w3, h3);
    m_zones[3] = QRect(w3, int(0.6 * h), w3, h3);
}

QRect CompassZones::zone(int direction) const
{
    return direction >= Left && direction <= Down ? m_zones[direction - 1] : QRect();
}

int CompassZones::directionAt(const QPoint &p) const
{
    for (int d = Left; d <= Down; ++d)
        if (m_zones[d - 1].contains(p))
            return d;
    return None;
}
