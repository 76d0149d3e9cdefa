// Client-run cruise paths of one monitor page: per channel key at most one
// of its ten paths cruises; one timer per key walks the path's points,
// sending "go to preset" for each, the head point moving to the tail. The
// first point comes 1 s after the start, each next one after the previous
// point's dwell time. The running list is a copy taken at the start.
#pragma once

#include "PRESETPOINTBIND.h"

#include <QList>
#include <QMap>
#include <QMutex>

class PtzPort;
class PtzTimer;
class PtzTimerSource;

class CruiseRunner
{
public:
    enum { PathCount = 10, FirstPointMs = 1000, MinDwell = 5, MaxDwell = 99 };

    // Null arguments use QTimers and the installed port.
    explicit CruiseRunner(PtzTimerSource *timers = nullptr, PtzPort *port = nullptr);
    ~CruiseRunner();

    bool isCruising(int key, int path) const;
    // The path that cruises on the key, 0 when none.
    int runningPath(int key) const;

    // The start/stop button for the shown path: stops it when it cruises,
    // otherwise starts it (refused while another path of the key cruises or
    // when it has no points). Returns whether the path cruises afterwards.
    bool toggle(int key, int device, int channel, int path);
    // Ends the key's cruise, if any.
    void stop(int key);
    // One timer expiry of the key.
    void tick(int key);
    // Live video of the channel stopped (on any page): its cruise ends.
    // True when a cruise was running.
    bool liveStopped(int device, int channel);

    QList<PRESETPOINTBIND> runningPoints(int key) const;
    PtzTimer *timerOf(int key) const { return m_timers.value(key); }

    // A point's dwell in ms: stored times outside the dialogs' 5 to 99 s
    // (a 0 from an old or damaged row) never make a zero interval.
    static int dwellMs(int seconds);
    static QString cruisingText(int path);

private:
    PtzPort *port() const;
    void setFlag(int key, int path, int value);

    PtzTimerSource *m_timerSource;
    bool m_ownsSource = false;
    PtzPort *m_port;
    mutable QMutex m_mutex;  // the running point lists
    QMap<int, QMap<int, int>> m_flags;
    QMap<int, int> m_runningPath;
    QMap<int, PtzTimer *> m_timers;
    QMap<int, QList<PRESETPOINTBIND>> m_points;
};
