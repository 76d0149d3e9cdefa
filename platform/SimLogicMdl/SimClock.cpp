/*
 * Counts milliseconds from its creation on the steady clock or, in manual mode, holds a value that
 * advance() moves. Switching modes carries the current value over. wallTime() adds a count to the
 * date and time taken at creation, so later changes to the system clock do not affect it.
 */
#include "SimClock.h"

SimClock::SimClock()
    : m_start(std::chrono::steady_clock::now()), m_wallStart(QDateTime::currentDateTime())
{
}

qint64 SimClock::nowMs() const
{
    if (m_manual)
        return m_manualNow;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                 - m_start).count();
}

void SimClock::setManual(bool manual)
{
    if (manual == m_manual)
        return;
    if (manual) {
        m_manualNow = nowMs();
    } else {
        // Carry on from the manual value so time never jumps back.
        m_start = std::chrono::steady_clock::now() - std::chrono::milliseconds(m_manualNow);
    }
    // Set last, because nowMs() above must still read the steady clock.
    m_manual = manual;
}

void SimClock::advance(qint64 ms)
{
    if (m_manual && ms > 0)
        m_manualNow += ms;
}

std::chrono::steady_clock::time_point SimClock::deadlineOf(qint64 ms) const
{
    return m_start + std::chrono::milliseconds(ms);
}

QDateTime SimClock::wallTime(qint64 ms) const
{
    return m_wallStart.addMSecs(ms);
}
