#pragma once

#include <QList>

struct EPLinkChannelRecord;
struct EventPlanRecord;

// What the pages built after the event plans read of them: a fired plan,
// its linked channels and the plan level of an alarm. The event-plan pages
// register it in the page registry (PageRegistry::eventPlanLookup); while no
// plan store is open every answer is "none".
class EventPlanLookup
{
public:
    virtual ~EventPlanLookup() = default;

    // Fills the record whose ID is set; false when there is no such plan.
    virtual bool plan(EventPlanRecord &inOut) const = 0;
    // The plan's linked channels; -1 when there is no store at all.
    virtual int linkChannels(int planId, QList<EPLinkChannelRecord> &out) const = 0;
    // The level of the plan whose source matches (0 ... 3), -1 when none.
    virtual int alarmLevel(int alarmType, int deviceId, int channel) const = 0;
};
