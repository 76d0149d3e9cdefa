#ifndef PLANALARMPOPUP_H
#define PLANALARMPOPUP_H

#include <QString>

// The pop-up that plays a fired plan's linked channels. The event centre,
// built after the event plans, registers it in the page registry
// (PageRegistry::planAlarmPopup); the event plans show it.
class PlanAlarmPopup
{
public:
    virtual ~PlanAlarmPopup() = default;
    virtual void showPlanAlarm(int planId, const QString &timeText, int alarmType, const QString &channelName) = 0;
};

#endif
