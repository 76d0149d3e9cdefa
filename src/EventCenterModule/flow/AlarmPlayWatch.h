#ifndef ALARMPLAYWATCH_H
#define ALARMPLAYWATCH_H

#include <QtGlobal>

#include <functional>

// The once-a-second watch over an alarm's playback: it ends a playback whose
// play time has not moved for five ticks in a row unless the operator paused
// or slowed it, and every playback once it ran past 30 seconds of play time.
// The event centre's small pane watches only once a play time came, and
// also ends its playback after 20 ticks.
class AlarmPlayWatch
{
public:
    enum { StuckTicks = 5, LimitSeconds = 30, EventPaneTicks = 20 };

    struct Rules
    {
        bool fromFirstPlayTime = false;
        int maxTicks = 0;  // 0: no bound
    };

    AlarmPlayWatch() = default;
    explicit AlarmPlayWatch(Rules rules) : m_rules(rules) {}
    static Rules eventPaneRules() { return {true, EventPaneTicks}; }

    // Zeroes every counter (a start, a resume or a stop).
    void reset();
    // Restarts the stuck count only (a start or a resume keeps the rest).
    void restartSampling();
    // One tick with the play time now; heldOnPurpose is asked only when the
    // time has stood still for five ticks. True: end the playback (the
    // counters are zeroed then).
    bool tick(qint64 playTime, const std::function<bool()> &heldOnPurpose);

    int ticks() const { return m_tickCount; }
    int stuckCount() const { return m_stuckCount; }

private:
    Rules m_rules;
    int m_tickCount = 0;
    qint64 m_firstPlayTime = 0;
    int m_sampleCount = 0;
    qint64 m_lastElapsed = 0;
    int m_stuckCount = 0;
};

#endif
