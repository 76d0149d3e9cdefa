/*
 * Steps through zoom levels, keeping the width of each level entered by zooming in.
 */
#include "TimeLineZoom.h"

int TimeLineZoom::divisionsAt(int level)
{
    if (level >= 60)
        return 1440;
    if (level >= 40)
        return 288;
    if (level >= 20)
        return 48;
    return 24;
}

double TimeLineZoom::growthAt(int level)
{
    // The big jumps fall on the levels where divisionsAt turns finer, making room for the added
    // ticks.
    switch (level) {
    case 20:
        return 0.9;
    case 40:
    case 60:
        return 0.8;
    default:
        return level < 20 ? 0.05 : 0.02;
    }
}

int TimeLineZoom::wheelDirection(const QPoint &angleDelta)
{
    if (angleDelta.y() > 0)
        return 1;
    if (angleDelta.y() < 0)
        return -1;
    return 0;
}

bool TimeLineZoom::step(int direction, int areaWidth)
{
    const int level = m_level + (direction > 0 ? 1 : -1);
    if (level < 0 || level > MaxLevel)
        return false;
    m_level = level;
    if (direction > 0) {
        // The factor is that of the level being entered: 1000 px grows to 1050 at level 1.
        m_width = int(m_width * (1 + growthAt(level)));
        m_widths.insert(level, m_width);
    } else {
        // Level 0 is never stored, so it takes the area's present width.
        m_width = level > 0 ? m_widths.value(level) : areaWidth;
    }
    return true;
}

void TimeLineZoom::reset(int areaWidth)
{
    m_level = 0;
    m_width = areaWidth;
    m_widths.clear();
}
