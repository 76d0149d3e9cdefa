// What the PTZ pad chose that the live view follows: the pan and tilt speed
// of each live monitor and whether a click in the video positions the
// camera. The PTZ pages own it and register it in the page registry
// (PageRegistry::ptzPadSettings); the live view reads it.
#pragma once

#include "MonitorViews.h"

#include <QObject>

class PtzPadSettings : public QObject
{
    Q_OBJECT
public:
    enum { DefaultSpeed = 4, SlowestSpeed = 1 };

    // The speed of live monitor 1 to 4; another monitor moves at the slowest.
    int speed(int monitor) const;
    // Kept for monitors 1 to 4 only.
    void setSpeed(int monitor, int speed);

    bool positioning() const { return m_positioning; }
    void setPositioning(bool on);

signals:
    void positioningChanged(bool on);

private:
    static bool isMonitor(int monitor) { return monitor >= 1 && monitor <= MonitorViews::MonitorCount; }

    int m_speed[MonitorViews::MonitorCount] = {DefaultSpeed, DefaultSpeed, DefaultSpeed, DefaultSpeed};
    bool m_positioning = false;
};
