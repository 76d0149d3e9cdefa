/*
 * Keeps a count per alarm level and a total, adding one for each arriving alarm and rebuilding the
 * total from the levels after a handling change.
 */
#include "AlarmLevelCounter.h"

#include <climits>

int AlarmLevelCounter::levelForPlanLevel(int planLevel)
{
    switch (planLevel) {
    case 0: return Alarm;
    case 1: return Important;
    case 2: return Normal;
    default: return Notice;
    }
}

int AlarmLevelCounter::countAlarm(int planLevel)
{
    const int level = levelForPlanLevel(planLevel);
    ++m_levels[level - 1];
    ++m_total;
    return level;
}

void AlarmLevelCounter::applyChange(int level, int changed)
{
    if (level >= Notice && level <= Alarm) {
        int &c = m_levels[level - 1];
        // Added in long long so the sum cannot overflow before clamping: a count of 2 with change
        // -5 gives -3 and is stored as 0.
        const long long next = static_cast<long long>(c) + changed;
        c = next < 0 ? 0 : (next > INT_MAX ? INT_MAX : static_cast<int>(next));
    }
    long long sum = 0;
    for (int c : m_levels)
        sum += c;
    m_total = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int AlarmLevelCounter::count(int level) const
{
    return level >= Notice && level <= Alarm ? m_levels[level - 1] : 0;
}
