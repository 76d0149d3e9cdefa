/*
 * Looks up views in the cache and saves new ones to the database, touching the cache only while a
 * CCommon exists. A save runs in a fixed order: database, cache, then the viewAdded signal, so a
 * listener can already find the view in the cache.
 */
#include "PanelViewStore.h"

#include "CCommon.h"
#include "PageRegistry.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "ViewChanges.h"

// Without a CCommon the answer is 0.
int PanelViewStore::maxViewId()
{
    CCommon *c = CCommon::existingInstance();
    return c ? PlanViewCache::instance()->maxId() : 0;
}

bool PanelViewStore::nameExists(const QString &name)
{
    CCommon *c = CCommon::existingInstance();
    PlanViewDBInfo found;
    return c && PlanViewCache::instance()->findByName(name, &found);
}

bool PanelViewStore::saveView(const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &binds)
{
    PlanViewDatabase db;
    if (!db.open())
        return false;
    const bool ok = db.savePlanView(view.planviewId, view, binds);
    db.close();
    if (!ok)
        return false;
    if (CCommon::existingInstance()) {
        PlanViewCache::instance()->add(view);
        emit PageRegistry::instance().viewChanges()->viewAdded(view.planviewId);
    }
    return true;
}

// Built on first use and kept until the program ends; callers must not delete it.
PanelViewStore *PanelViewStore::defaultStore()
{
    static PanelViewStore store;
    return &store;
}
