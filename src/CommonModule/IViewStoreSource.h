#pragma once

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PresetPointDBInfo.h"

#include <QList>

// Where the view, binding and preset caches read from.
//
// By default the view-plan and preset stores (StoreViewSource); tests and
// tools install another with StoreViewSource::install.
class IViewStoreSource
{
public:
    virtual ~IViewStoreSource() = default;
    // Every view (viewId 0) or the one view, in the store's order.
    virtual QList<PlanViewDBInfo> views(int viewId) = 0;
    virtual bool view(int viewId, PlanViewDBInfo *out) = 0;
    // The bindings of one view, or of every view for 0, ascending window index.
    virtual QList<ChannelBindRecord> bindings(int viewId) = 0;
    virtual QList<PresetPointDBInfo> presets() = 0;
};
