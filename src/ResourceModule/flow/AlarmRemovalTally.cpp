/*
 * Sums the progress of several alarm removals into one pair of figures. A device must be announced
 * with expect() before its reports count; ended rows stay in the sum until no removal is open.
 */
#include "AlarmRemovalTally.h"

void AlarmRemovalTally::expect(int deviceId)
{
    m_rows.insert(deviceId, Rows());
}

bool AlarmRemovalTally::progress(int deviceId, int removed, int total)
{
    auto it = m_rows.find(deviceId);
    if (it == m_rows.end() || it->ended)
        return false;
    it->removed = qMax(0, removed);
    // Keeps total at or above removed: a report of 5 removed of 3 counts as 5 of 5.
    it->total = qMax(it->removed, total);
    return true;
}

bool AlarmRemovalTally::ended(int deviceId)
{
    auto it = m_rows.find(deviceId);
    if (it == m_rows.end())
        return false;
    it->ended = true;
    it->total = qMax(it->total, it->removed);
    it->removed = it->total;
    for (const Rows &r : qAsConst(m_rows)) {
        if (!r.ended)
            return true;
    }
    m_rows.clear();
    return true;
}

int AlarmRemovalTally::removed() const
{
    int sum = 0;
    for (const Rows &r : m_rows)
        sum += r.removed;
    return sum;
}

int AlarmRemovalTally::total() const
{
    int sum = 0;
    for (const Rows &r : m_rows)
        sum += r.total;
    return sum;
}
