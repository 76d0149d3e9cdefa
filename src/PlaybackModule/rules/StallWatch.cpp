/*
 * Tracks when the play time last changed; observe must run each tick before stalled is asked.
 */
#include "StallWatch.h"

#include "PlaybackRules.h"

void StallWatch::restart(qint64 nowMs)
{
    m_lastPlayTime = 0;
    m_lastChangeMs = nowMs;
    m_movedLastTick = false;
}

bool StallWatch::observe(qint64 playTime, qint64 nowMs)
{
    m_movedLastTick = playTime != m_lastPlayTime;
    if (m_movedLastTick) {
        m_lastPlayTime = playTime;
        m_lastChangeMs = nowMs;
    }
    return m_movedLastTick;
}

bool StallWatch::stalled(qint64 nowMs, int manufacturer) const
{
    // Whole seconds are compared: 30999 ms counts as 30 and is no stall, 31000 ms is.
    return !m_movedLastTick && manufacturer != PlaybackRules::ManufacturerOnvif
           && (nowMs - m_lastChangeMs) / 1000 > LimitSeconds;
}
