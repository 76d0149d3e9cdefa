#pragma once

#include "EventPlanLookup.h"

// The event plans' answers to the later pages, read from the plan store
// while one is open.
class StoreEventPlanLookup : public EventPlanLookup
{
public:
    bool plan(EventPlanRecord &inOut) const override;
    int linkChannels(int planId, QList<EPLinkChannelRecord> &out) const override;
    int alarmLevel(int alarmType, int deviceId, int channel) const override;
};
