// Ends an instant replay when its play time stops advancing for five ticks
// or runs more than 30 past its first valid value.
#pragma once

#include <QtGlobal>

class InstantReplayWatch
{
public:
    enum { StallTicks = 5, MaxSpan = 30 };

    void reset();
    // One tick with the play time last reported; true when the replay ends.
    bool tick(qint64 playTime);
    int unchangedCount() const { return m_unchanged; }

private:
    qint64 m_first = 0;
    qint64 m_last = 0;
    int m_unchanged = 0;
};
