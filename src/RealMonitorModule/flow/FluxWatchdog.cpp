/*
 * Counts ticks from start until data arrives or the tenth tick passes; either outcome disarms the
 * watch, and later ticks do nothing until start is called again.
 */
#include "FluxWatchdog.h"

void FluxWatchdog::start()
{
    m_ticks = 0;
    m_running = true;
}

void FluxWatchdog::stop()
{
    m_running = false;
}

FluxWatchdog::Action FluxWatchdog::tick(bool playing, const std::function<bool()> &hasData)
{
    if (!m_running)
        return KeepWaiting;
    ++m_ticks;
    if (playing && hasData()) {
        m_running = false;
        m_ticks = 0;
        return DataArrived;
    }
    if (m_ticks < TickLimit)
        return KeepWaiting;
    m_running = false;
    m_ticks = 0;
    if (playing && !hasData())
        return StopVideo;
    return GaveUp;
}
