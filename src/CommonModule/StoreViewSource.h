#pragma once

#include "IViewStoreSource.h"

// The view, binding and preset caches' reader over the view-plan and preset
// stores; each call opens the store, reads and closes it.
class StoreViewSource : public IViewStoreSource
{
public:
    QList<PlanViewDBInfo> views(int viewId) override;
    bool view(int viewId, PlanViewDBInfo *out) override;
    QList<ChannelBindRecord> bindings(int viewId) override;
    QList<PresetPointDBInfo> presets() override;
};
