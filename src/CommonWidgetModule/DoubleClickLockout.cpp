/*
 * A lock that tryAccept closes and tick reopens.
 */
#include "DoubleClickLockout.h"

bool DoubleClickLockout::tryAccept()
{
    if (m_locked)
        return false;
    m_locked = true;
    m_ticks = 0;
    return true;
}

bool DoubleClickLockout::tick()
{
    if (!m_locked)
        return false;
    // With 20 lock ticks, the 21st tick unlocks.
    if (++m_ticks > m_lockTicks) {
        m_ticks = 0;
        m_locked = false;
        return true;
    }
    return false;
}
