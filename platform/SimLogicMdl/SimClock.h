#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <chrono>

// The back end's time in milliseconds since its creation: real time, or a
// manual clock that moves only when told, for deterministic tests.
// Not locked: the owner guards it.
class SimClock
{
public:
    SimClock();

    qint64 nowMs() const;
    bool isManual() const { return m_manual; }
    void setManual(bool manual);
    void advance(qint64 ms);

    // Steady time point of a clock value (real mode only).
    std::chrono::steady_clock::time_point deadlineOf(qint64 ms) const;

    // Wall time of a clock value, for the time texts of alarms.
    QDateTime wallTime(qint64 ms) const;

private:
    std::chrono::steady_clock::time_point m_start;
    QDateTime m_wallStart;
    bool m_manual = false;
    qint64 m_manualNow = 0;
};
