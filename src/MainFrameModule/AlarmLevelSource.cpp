/*
 * Holds one process-wide lookup function and forwards each level query to it, answering -1 while
 * it is empty.
 */
#include "AlarmLevelSource.h"

namespace {
AlarmLevelSource::Lookup &lookup()
{
    static AlarmLevelSource::Lookup l;
    return l;
}
}

void AlarmLevelSource::setLookup(Lookup l) { lookup() = std::move(l); }

int AlarmLevelSource::alarmLevel(int alarmType, int deviceId, int channel)
{
    return lookup() ? lookup()(alarmType, deviceId, channel) : -1;
}
