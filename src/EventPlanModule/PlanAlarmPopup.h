#ifndef PLANALARMPOPUP_H
#define PLANALARMPOPUP_H

#include <QString>

// The pop-up that plays a fired plan's linked channels. The event centre,
// built after this module, provides it through EventPlanManage::setPopupFactory.
class PlanAlarmPopup
{
public:
    virtual ~PlanAlarmPopup() = default;
    virtual void showPlanAlarm(int planId, const QString &timeText, int alarmType, const QString &channelName) = 0;
};

#endif
