#include "AlarmPlayWatch.h"

void AlarmPlayWatch::reset()
{
    *this = AlarmPlayWatch(m_rules);
}

void AlarmPlayWatch::restartSampling()
{
    m_sampleCount = 0;
    m_stuckCount = 0;
}

bool AlarmPlayWatch::tick(qint64 playTime, const std::function<bool()> &heldOnPurpose)
{
    ++m_tickCount;
    // The first play time may come a tick after the start: until one came,
    // elapsed time is not measured from zero (that would end the playback).
    const bool waitingForTime = m_sampleCount == 0 || m_firstPlayTime <= 0;
    if (waitingForTime && playTime > 0)
        m_firstPlayTime = playTime;
    ++m_sampleCount;
    if (m_rules.fromFirstPlayTime && m_firstPlayTime <= 0)
        return false;
    const qint64 elapsed = playTime - m_firstPlayTime;
    if (elapsed != m_lastElapsed) {
        m_lastElapsed = elapsed;
        m_stuckCount = 0;  // five standing ticks in a row count, not five in all
    } else {
        ++m_stuckCount;
    }
    bool end = false;
    if (m_stuckCount < StuckTicks) {
        end = elapsed > LimitSeconds || (m_rules.maxTicks > 0 && m_tickCount > m_rules.maxTicks);
    } else {
        end = !(heldOnPurpose && heldOnPurpose());
        m_stuckCount = 0;
    }
    if (end)
        reset();
    return end;
}
