// The time line's 81 zoom levels: the ruler's width and divisions per day at
// each level. Zooming in grows the width by the level's factor and
// remembers it, so zooming out returns exactly to the widths passed on the
// way in.
#pragma once

#include <QMap>
#include <QPoint>

class TimeLineZoom
{
public:
    enum { MaxLevel = 80 };

    static int divisionsAt(int level);
    static double growthAt(int level);
    // One step of the mouse wheel: 1 in for an upward movement, -1 out for a
    // downward one, whatever its size; 0 for a horizontal-only movement.
    static int wheelDirection(const QPoint &angleDelta);

    // One step in (direction > 0) or out; false at either end, where
    // nothing changes.
    bool step(int direction, int areaWidth);
    // Level 0 at the width of the ruler's area; the memory is forgotten.
    void reset(int areaWidth);

    int level() const { return m_level; }
    int width() const { return m_width; }
    int divisions() const { return divisionsAt(m_level); }

private:
    int m_level = 0;
    int m_width = 0;
    QMap<int, int> m_widths;
};
