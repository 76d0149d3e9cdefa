/*
 * Keeps one camera speed per monitor, monitor 1 in slot 0, and announces every positioning choice,
 * even a repeated one.
 */
#include "PtzPadSettings.h"

int PtzPadSettings::speed(int monitor) const
{
    return isMonitor(monitor) ? m_speed[monitor - 1] : SlowestSpeed;
}

void PtzPadSettings::setSpeed(int monitor, int speed)
{
    if (isMonitor(monitor))
        m_speed[monitor - 1] = speed;
}

void PtzPadSettings::setPositioning(bool on)
{
    m_positioning = on;
    emit positioningChanged(on);
}
