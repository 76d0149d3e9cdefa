#include "EventPlanBridge.h"

#include "CCommonEventPlanBridge.h"

#include <QPointer>

namespace {
QPointer<EventPlanBridge> g_installed;
} // namespace

EventPlanBridge::~EventPlanBridge() = default;

EventPlanBridge *EventPlanBridge::instance()
{
    if (g_installed)
        return g_installed.data();
    static EventPlanBridge *fallback = new CCommonEventPlanBridge;  // lives as long as the process
    return fallback;
}

void EventPlanBridge::setInstance(EventPlanBridge *bridge)
{
    g_installed = bridge;
}
