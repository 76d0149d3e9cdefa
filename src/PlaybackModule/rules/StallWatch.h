// Stops a device playback whose play time has not moved for more than 30 s
// while it plays: the page restarts the watch instead while the operator has
// the window paused or stepped. Devices of the ONVIF maker report no play
// time and are never watched.
#pragma once

#include <QtGlobal>

class StallWatch
{
public:
    enum { LimitSeconds = 30 };

    void restart(qint64 nowMs);
    // One tick: the play time now (seconds). True when it moved.
    bool observe(qint64 playTime, qint64 nowMs);
    bool stalled(qint64 nowMs, int manufacturer) const;
    qint64 lastPlayTime() const { return m_lastPlayTime; }

private:
    qint64 m_lastPlayTime = 0;
    qint64 m_lastChangeMs = 0;
    bool m_movedLastTick = false;
};
