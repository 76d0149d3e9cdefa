/*
 * Compares each play time with the last and the first; after reset m_last is 0, so five zero
 * reports count as a stall.
 */
#include "InstantReplayWatch.h"

void InstantReplayWatch::reset()
{
    m_first = 0;
    m_last = 0;
    m_unchanged = 0;
}

bool InstantReplayWatch::tick(qint64 t)
{
    if (t == m_last) {
        if (++m_unchanged >= StallTicks)
            return true;
    } else {
        m_last = t;
        m_unchanged = 0;
    }
    if (t <= 0)
        return false;
    if (m_first == 0)
        m_first = t;
    return t - m_first > MaxSpan;
}
