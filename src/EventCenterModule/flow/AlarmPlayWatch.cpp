#include "AlarmPlayWatch.h"

void AlarmPlayWatch::reset()
{
    *this = AlarmPlayWatch();
}

void AlarmPlayWatch::restartSampling()
{
    m_sampleCount = 0;
    m_stuckCount = 0;
}

bool AlarmPlayWatch::tick(qint64 playTime, const std::function<bool()> &heldOnPurpose)
{
    ++m_tickCount;
    if (m_sampleCount == 0 && playTime > 0)
        m_firstPlayTime = playTime;
    ++m_sampleCount;
    const qint64 elapsed = playTime - m_firstPlayTime;
    if (elapsed != m_lastElapsed) {
        m_lastElapsed = elapsed;
        m_stuckCount = 0;  // five standing ticks in a row count, not five in all
    } else {
        ++m_stuckCount;
    }
    bool end = false;
    if (m_stuckCount < StuckTicks) {
        end = elapsed > LimitSeconds;
    } else {
        end = !(heldOnPurpose && heldOnPurpose());
        m_stuckCount = 0;
    }
    if (end)
        reset();
    return end;
}
