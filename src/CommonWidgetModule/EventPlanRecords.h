#ifndef EVENTPLANRECORDS_H
#define EVENTPLANRECORDS_H

#include "WeeklySchedule.h"

#include <cstdint>
#include <cstring>

// The records of the event-plan store, one per row of its tables; plain
// values copied field by field. They sit beside EventPlanLookup, which
// answers with them the pages built after the event plans.

// One plan (EventPlan row). Level 0 "Alarm" ... 3 "Notification"; lower is
// more urgent. Texts are UTF-8, NUL-terminated.
struct EventPlanRecord
{
    int32_t ID;
    char Name[255];
    int32_t AlarmType;
    int32_t Level;
    unsigned char Time[WeeklySchedule::Bytes];
    int32_t Active;
    char Description[255];

    EventPlanRecord() { reset(); }
    void reset()
    {
        std::memset(this, 0, sizeof(*this));
        ID = AlarmType = Level = -1;
    }
};

// One alarm source of a plan (EPChannel row).
struct EPChannelRecord
{
    int32_t ID = -1;
    int32_t parentSN = -1;
    int32_t ChannelId = -1;  // device * 10000 + channel * 10 + kind
    int32_t DeviceId = -1;
    int32_t Num = -1;
    int32_t AlarmType = -1;
    int32_t LinkOut[2] = {0, 0};  // reserved, carried
    int32_t Times[2] = {0, 0};    // reserved, carried
};

// One channel played when the plan fires (EPLinkChannel row).
struct EPLinkChannelRecord
{
    int32_t ID = -1;
    int32_t parentSN = -1;
    int32_t ChannelId = -1;
    int32_t DeviceId = -1;
    int32_t Num = -1;
    int32_t Link = 0;  // bit 0 live view, bit 1 recording
};

enum { PushTargetSlots = 32 };

// Push of one source channel to sub-station decoders (EPLinkSlave row).
struct EPLinkSlaveRecord
{
    int32_t ID = -1;
    int32_t PID = -1;
    int32_t ChannelId = -1;
    int32_t DeviceId = -1;
    int32_t SlaveId[PushTargetSlots] = {};  // 0 empty slot
};

// Push of one source channel to TV walls (EPLinkTv row).
struct EPLinkTvRecord
{
    int32_t ID = -1;
    int32_t PID = -1;
    int32_t ChannelId = -1;
    int32_t DeviceId = -1;
    int32_t TvId[PushTargetSlots] = {};  // decoder ids; 0 ends the list
    int32_t Time[PushTargetSlots] = {};  // dwell seconds per TvId entry
};

#endif
