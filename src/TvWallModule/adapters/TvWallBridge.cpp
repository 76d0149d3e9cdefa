/*
 * Keeps the module's port in InstalledPort; getter and setter must name the same template
 * arguments to share it.
 */
#include "TvWallBridge.h"

#include "CCommonTvWallBridge.h"
#include "InstalledPort.h"

TvWallBridge::~TvWallBridge() = default;

TvWallBridge *TvWallBridge::instance()
{
    return InstalledPort<TvWallBridge, CCommonTvWallBridge>::get();
}

void TvWallBridge::setInstance(TvWallBridge *bridge)
{
    InstalledPort<TvWallBridge, CCommonTvWallBridge>::set(bridge);
}
