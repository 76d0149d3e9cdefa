// A small registered video surface for the family tests that render into a
// window handle; dropping it stops every replay picture first.
#pragma once

#include "SimReplayFamily.h"
#include "SimVideoRenderer.h"
#include "VideoSurfaceRegistry.h"

#include <QWidget>

#include <memory>

struct SimTestSurface
{
    SimTestSurface() : widget(new QWidget)
    {
        widget->resize(64, 48);
        handle = VideoSurfaceRegistry::instance().registerSurface(widget.get());
    }
    ~SimTestSurface()
    {
        SimReplayFamily::shutdown();
        SimVideoRenderer::destroyInstance();
        VideoSurfaceRegistry::instance().unregisterSurface(handle);
    }

    std::unique_ptr<QWidget> widget;
    int handle = 0;
};
