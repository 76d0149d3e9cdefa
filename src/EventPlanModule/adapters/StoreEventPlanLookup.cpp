/*
 * Answers from the plan store without ever creating it: each call looks for the existing instance,
 * and with none plan gives false and the other two give -1, which for alarmLevel also means no
 * match.
 */
#include "StoreEventPlanLookup.h"

#include "EventPlanManage.h"

bool StoreEventPlanLookup::plan(EventPlanRecord &inOut) const
{
    const EventPlanManage *store = EventPlanManage::existingInstance();
    return store && store->getPlan(inOut) == 0;
}

int StoreEventPlanLookup::linkChannels(int planId, QList<EPLinkChannelRecord> &out) const
{
    const EventPlanManage *store = EventPlanManage::existingInstance();
    return store ? store->getLinkChannels(planId, out) : -1;
}

int StoreEventPlanLookup::alarmLevel(int alarmType, int deviceId, int channel) const
{
    EventPlanManage *store = EventPlanManage::existingInstance();
    return store ? store->getAlarmLevel(alarmType, deviceId, channel) : -1;
}
