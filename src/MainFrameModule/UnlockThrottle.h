#ifndef UNLOCKTHROTTLE_H
#define UNLOCKTHROTTLE_H

#include <QtGlobal>

// Slows guessing at the lock screen: the first three failures cost nothing,
// each further one doubles a wait (1 s, 2 s, 4 s ... at most 60 s) before the
// next try is checked. Times are milliseconds of any steady clock.
class UnlockThrottle
{
public:
    static constexpr int FreeFailures = 3;
    static constexpr qint64 FirstDelayMs = 1000;
    static constexpr qint64 MaxDelayMs = 60000;

    void recordFailure(qint64 nowMs);
    void reset();
    int failures() const { return m_failures; }
    // Milliseconds left before the next try is checked (0: now).
    qint64 waitMs(qint64 nowMs) const;
    static qint64 delayAfter(int failures);

private:
    int m_failures = 0;
    qint64 m_lastFailureMs = 0;
};

#endif
