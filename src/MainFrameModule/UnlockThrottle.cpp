/*
 * Works out the wait from the failure count and the time of the last failure, which are cleared
 * together.
 */
#include "UnlockThrottle.h"

#include <algorithm>

qint64 UnlockThrottle::delayAfter(int failures)
{
    if (failures < FreeFailures)
        return 0;
    // The cap bounds the shift on long runs. Failure 3 waits 1000 ms, failure 8 32000, and failure
    // 9 60000 instead of 64000.
    const int doublings = std::min(failures - FreeFailures, 16);
    return std::min(FirstDelayMs << doublings, MaxDelayMs);
}

void UnlockThrottle::recordFailure(qint64 nowMs)
{
    ++m_failures;
    m_lastFailureMs = nowMs;
}

void UnlockThrottle::reset()
{
    m_failures = 0;
    m_lastFailureMs = 0;
}

qint64 UnlockThrottle::waitMs(qint64 nowMs) const
{
    const qint64 until = m_lastFailureMs + delayAfter(m_failures);
    return std::max<qint64>(0, until - nowMs);
}
