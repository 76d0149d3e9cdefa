#ifndef ALARMTYPECATALOGUE_H
#define ALARMTYPECATALOGUE_H

#include <QString>

// The alarm types the client knows: display names, the families that group
// the intelligent-analysis types, and the icons that show a type at an
// urgency grade (4 most urgent ... 1).
class AlarmTypeCatalogue
{
public:
    // Translated in the context "EventPlanManage"; "N/A" for unknown codes.
    static QString name(int code);
    // The family head a member belongs to; 0 for every other code (the heads included).
    static int family(int code);
    // ":/event/<base>-<colour>-small".
    static QString icon(int type, int grade);
    // Device-level alarms: they always pass the subscription filter.
    static bool isDeviceLevel(int type);
    // Where an alarm came from as the device directory names it: the device
    // for the device's own alarms, else the channel (an alarm input for
    // alarm-input alarms); "channel not exists!" when the directory has none.
    static QString sourceName(int deviceId, int channel, int type);
};

#endif
