#pragma once

#include "IViewStoreSource.h"

// The view, binding and preset caches' reader over the view-plan and preset
// stores; each call opens the store, reads and closes it.
class StoreViewSource : public IViewStoreSource
{
public:
    // Where the caches, the view in edit and the monitors' views read: the
    // installed source, else the stores. Tests and tools install their own
    // (nullptr puts the stores back); it must outlive its use.
    static IViewStoreSource *active();
    static void install(IViewStoreSource *source);

    QList<PlanViewDBInfo> views(int viewId) override;
    bool view(int viewId, PlanViewDBInfo *out) override;
    QList<ChannelBindRecord> bindings(int viewId) override;
    QList<PresetPointDBInfo> presets() override;
};
