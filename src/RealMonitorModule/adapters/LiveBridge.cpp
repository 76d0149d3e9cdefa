/*
 * Hands the process-wide bridge to InstalledPort, naming CCommonLiveBridge as the implementation
 * to fall back on.
 */
#include "LiveBridge.h"

#include "CCommonLiveBridge.h"
#include "InstalledPort.h"

LiveBridge::~LiveBridge() = default;

LiveBridge *LiveBridge::instance()
{
    return InstalledPort<LiveBridge, CCommonLiveBridge>::get();
}

void LiveBridge::setInstance(LiveBridge *bridge)
{
    InstalledPort<LiveBridge, CCommonLiveBridge>::set(bridge);
}
