#pragma once

#include <functional>

// The event-plan level of an alarm (0, 1 or 2 from the first matching plan,
// -1 when none matches), asked by the alarm status bars. Until the event-plan
// store installs its lookup every alarm reads as unmatched.
class AlarmLevelSource
{
public:
    using Lookup = std::function<int(int alarmType, int deviceId, int channel)>;

    // An empty function puts the default back.
    static void setLookup(Lookup lookup);
    static int alarmLevel(int alarmType, int deviceId, int channel);
};
