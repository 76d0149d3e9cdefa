#include "LiveBridge.h"

#include "CCommonLiveBridge.h"

#include <QPointer>

namespace {
QPointer<LiveBridge> g_installed;
} // namespace

LiveBridge::~LiveBridge() = default;

LiveBridge *LiveBridge::instance()
{
    if (g_installed)
        return g_installed.data();
    // Windows built before the program installs its bridge, or after it went.
    static LiveBridge *fallback = new CCommonLiveBridge;  // lives as long as the process
    return fallback;
}

void LiveBridge::setInstance(LiveBridge *bridge)
{
    g_installed = bridge;
}
