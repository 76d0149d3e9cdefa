/*
 * Keeps the process-wide bridge pointer and falls back to a no-op bridge, created on first need,
 * when none is installed.
 */
#include "LiveBridge.h"

#include <QPointer>

namespace {
// Becomes null by itself when the installed bridge is destroyed, so instance() then returns the
// no-op bridge and not a dangling pointer.
QPointer<LiveBridge> g_installed;

LiveBridge *nullBridge()
{
    static LiveBridge *bridge = new LiveBridge;  // lives as long as the process
    return bridge;
}
}

LiveBridge::~LiveBridge() = default;

LiveBridge *LiveBridge::instance()
{
    return g_installed ? g_installed.data() : nullBridge();
}

void LiveBridge::setInstance(LiveBridge *bridge)
{
    g_installed = bridge;
}
