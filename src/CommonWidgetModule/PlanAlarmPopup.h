#ifndef PLANALARMPOPUP_H
#define PLANALARMPOPUP_H

#include <QString>

class QWidget;

// The pop-up that plays a fired plan's linked channels. The event centre,
// built after the event plans, registers it in the page registry
// (PageRegistry::planAlarmPopup); the event plans show it.
class PlanAlarmPopup
{
public:
    virtual ~PlanAlarmPopup() = default;
    virtual void showPlanAlarm(int planId, const QString &timeText, int alarmType, const QString &channelName) = 0;
    // The window the pop-up stays above, handed by the shell: a window
    // manager may refuse to bring forward a window that does not belong to
    // the one the operator works in. A pop-up of no window ignores it.
    virtual void keepAbove(QWidget *window) { Q_UNUSED(window) }
};

#endif
