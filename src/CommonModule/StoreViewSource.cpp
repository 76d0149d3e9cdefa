/*
 * Chooses who answers the view, binding and preset reads, and answers them from the stores when
 * nobody else is installed. A store that cannot be opened gives an empty list, or false from
 * view(), so callers cannot tell it from a store without entries.
 */
#include "StoreViewSource.h"

#include "PlanViewDatabase.h"
#include "SqlPresetDatabase.h"

namespace {
// Not owned: replacing it deletes nothing.
IViewStoreSource *s_installed = nullptr;
}

IViewStoreSource *StoreViewSource::active()
{
    static StoreViewSource stores;
    // Decided on each call, so a pointer kept from before install() still leads to the earlier
    // source.
    return s_installed ? s_installed : &stores;
}

void StoreViewSource::install(IViewStoreSource *source)
{
    s_installed = source;
}

QList<PlanViewDBInfo> StoreViewSource::views(int viewId)
{
    QList<PlanViewDBInfo> list;
    PlanViewDatabase db;
    if (db.open()) {
        db.getPlanViewList(viewId, list);
        db.close();
    }
    return list;
}

bool StoreViewSource::view(int viewId, PlanViewDBInfo *out)
{
    PlanViewDatabase db;
    // The null test comes first, so no store is opened without a place for the result.
    if (!out || !db.open())
        return false;
    const bool found = db.getPlanView(*out, viewId);
    db.close();
    return found;
}

QList<ChannelBindRecord> StoreViewSource::bindings(int viewId)
{
    QList<ChannelBindRecord> list;
    PlanViewDatabase db;
    if (db.open()) {
        db.getChannelBindList(viewId, list);
        db.close();
    }
    return list;
}

QList<PresetPointDBInfo> StoreViewSource::presets()
{
    QList<PresetPointDBInfo> list;
    SqlPresetDatabase db;
    if (db.open()) {
        db.getPresetPointList(list, 0, 0);
        db.close();
    }
    return list;
}
