#ifndef ALARMTYPECHOICES_H
#define ALARMTYPECHOICES_H

#include <QList>

// The alarm families and types the plan wizard and the subscription dialog
// offer, in the order they list them.
class AlarmTypeChoices
{
public:
    enum { General = 1 };
    // The family codes offered: "General", then the smart-analysis families
    // when smart analysis is enabled.
    static QList<int> families(bool smartEnabled);
    // The type codes of a family; General lists its channel types first and
    // then "Out Alarm" and the device-level types.
    static QList<int> members(int familyCode);
    // The family code a type belongs to (a family code belongs to itself); 0 for none.
    static int familyOf(int code);
};

#endif
