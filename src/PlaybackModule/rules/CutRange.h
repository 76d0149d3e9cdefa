// The cut range of the time line: a start and an end handle over the rows,
// kept as times of day so that zooming leaves them on the same times. The
// start handle only moves right and the end handle only beyond the start; a
// seek by release is accepted at most once every 500 ms.
#pragma once

#include <QTime>

class CutRange
{
public:
    enum State { Off, Shown, Cancelled };
    enum Handle { StartHandle = 1, EndHandle = 2 };
    enum { ReachPx = 4, InitialLengthPx = 25, SeekThrottleMs = 500 };

    // A new range from x, InitialLengthPx long, the end handle active.
    void open(double startX, double width);
    // Handles parked left of the rows; the state stays.
    void park();
    void cancel() { m_state = Cancelled; }
    // Leaves the range; true when it was shown (its times are to be used).
    bool close();
    void setShown() { m_state = Shown; }
    // A press near the end handle makes it the active one.
    void press(double x, double width);
    // Moves the active handle to x when x lies right of the start; false
    // when nothing moved.
    bool drag(double x, double width);
    // True when a seek by release may go now; it then counts as the last.
    bool acceptSeek(qint64 nowMs);
    // A mark-mode switch makes the start handle active again.
    void activateStart() { m_active = StartHandle; }

    State state() const { return m_state; }
    bool isShown() const { return m_state == Shown; }
    int activeHandle() const { return m_active; }
    QTime start() const { return m_start; }
    QTime end() const { return m_end; }
    QTime activeTime() const { return m_active == StartHandle ? m_start : m_end; }
    double startX(double width) const;
    double endX(double width) const;

private:
    State m_state = Off;
    int m_active = StartHandle;
    QTime m_start;
    QTime m_end;
    qint64 m_lastSeekMs = -1;
};
