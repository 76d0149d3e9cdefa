#include "TvWallBridge.h"

#include "CCommonTvWallBridge.h"

#include <QPointer>

namespace {
QPointer<TvWallBridge> g_installed;
} // namespace

TvWallBridge::~TvWallBridge() = default;

TvWallBridge *TvWallBridge::instance()
{
    if (g_installed)
        return g_installed.data();
    static TvWallBridge *fallback = new CCommonTvWallBridge;  // lives as long as the process
    return fallback;
}

void TvWallBridge::setInstance(TvWallBridge *bridge)
{
    g_installed = bridge;
}
