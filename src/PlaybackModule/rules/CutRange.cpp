/*
 * Holds a start and an end time for a cut, together with the handle being dragged. Only times are
 * stored; startX and endX work out the positions from the width at each call, so the handles keep
 * their times when the width changes.
 */
#include "CutRange.h"

#include "TimeScale.h"

#include <cmath>

namespace {

// Parked handles stand just left of the rows.
const double kParkedStart = -5;
const double kParkedEnd = -1;

} // namespace

void CutRange::open(double startX, double width)
{
    m_start = TimeScale::timeAt(width, startX);
    if (!m_start.isValid())
        m_start = QTime(0, 0);
    // Measured from the stored start, so the end is also placed correctly when the start fell back
    // to midnight.
    const double from = TimeScale::timeToX(width, m_start);
    m_end = TimeScale::timeAt(width, int(from + InitialLengthPx));
    if (!m_end.isValid())
        m_end = QTime(23, 59, 59);
    m_active = EndHandle;
    m_state = Shown;
}

// Invalid times make startX and endX return the parked positions.
void CutRange::park()
{
    m_start = QTime();
    m_end = QTime();
}

// Returns true only if the range was shown, so a second call gives false. The times are kept.
bool CutRange::close()
{
    const bool shown = m_state == Shown;
    m_state = Off;
    return shown;
}

void CutRange::press(double x, double width)
{
    if (std::fabs(x - startX(width)) <= ReachPx)
        return;
    if (std::fabs(x - endX(width)) <= ReachPx)
        m_active = EndHandle;
}

bool CutRange::drag(double x, double width)
{
    if (x <= startX(width))
        return false;
    const QTime t = TimeScale::timeAt(width, x);
    if (!t.isValid())
        return false;
    (m_active == StartHandle ? m_start : m_end) = t;
    return true;
}

bool CutRange::acceptSeek(qint64 nowMs)
{
    if (m_lastSeekMs >= 0 && nowMs - m_lastSeekMs <= SeekThrottleMs)
        return false;
    // Set only for accepted seeks; if refused ones moved it too, a steady drag would never get a
    // seek through.
    m_lastSeekMs = nowMs;
    return true;
}

double CutRange::startX(double width) const
{
    return m_start.isValid() ? TimeScale::timeToX(width, m_start) : kParkedStart;
}

double CutRange::endX(double width) const
{
    return m_end.isValid() ? TimeScale::timeToX(width, m_end) : kParkedEnd;
}
