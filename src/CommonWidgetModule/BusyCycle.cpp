#include "BusyCycle.h"

void BusyCycle::start(int intervalMs)
{
    // A step of 0 ms or less would never reach the time-out.
    m_interval = intervalMs > 0 ? intervalMs : 1;
    reset();
}

void BusyCycle::reset()
{
    m_picture = 1;
    m_steps = 0;
}

BusyCycle::Step BusyCycle::step()
{
    Step s{m_picture, false};
    m_picture = m_picture >= 12 ? 1 : m_picture + 1;
    ++m_steps;
    if (static_cast<long long>(m_interval) * m_steps / 1000 >= 30) {
        m_steps = 0;
        m_picture = 1;
        s.timedOut = true;
    }
    return s;
}
