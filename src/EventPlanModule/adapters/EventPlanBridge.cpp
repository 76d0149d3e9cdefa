/*
 * Gives access to the one port in use; InstalledPort chooses between a port set here and the
 * CCommon one.
 */
#include "EventPlanBridge.h"

#include "CCommonEventPlanBridge.h"
#include "InstalledPort.h"

EventPlanBridge::~EventPlanBridge() = default;

EventPlanBridge *EventPlanBridge::instance()
{
    return InstalledPort<EventPlanBridge, CCommonEventPlanBridge>::get();
}

void EventPlanBridge::setInstance(EventPlanBridge *bridge)
{
    InstalledPort<EventPlanBridge, CCommonEventPlanBridge>::set(bridge);
}
