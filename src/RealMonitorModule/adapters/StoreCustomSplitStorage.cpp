/*
 * Reads and writes custom splits in the split store, and finds and deletes the saved views that
 * use them in the view store. The view caches hold their own copy of the view data, so deleting
 * views ends with a reload of both.
 */
#include "StoreCustomSplitStorage.h"

#include "CCommon.h"
#include "ChannelBindCache.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "SqlWndSplitDatabase.h"

#include <QCoreApplication>

namespace {
// Without a CCommon the caches are left alone.
void reloadViewCaches()
{
    if (CCommon::existingInstance()) {
        PlanViewCache::instance()->load();
        ChannelBindCache::instance()->load();
    }
}
}

std::optional<WndSplit> StoreCustomSplitStorage::loadSplit(int pid)
{
    WndSplit filter;
    filter.pid = pid;
    WndSplit *list = nullptr;
    int count = 0;
    SqlWndSplitDatabase *store = SqlWndSplitDatabase::instance();
    store->queryWndSplits(filter, &list, &count);
    std::optional<WndSplit> out;
    // Copied out before freeWndSplits(), because the list must not be read after that. Only the
    // first match is used; no match gives an empty optional.
    if (list && count > 0)
        out = list[0];
    store->freeWndSplits(list, count);
    return out;
}

bool StoreCustomSplitStorage::replaceSplits(const QList<WndSplit> &splits, QString *error)
{
    const bool ok = SqlWndSplitDatabase::instance()->saveWndSplits(splits);
    SqlWndSplitDatabase::release();
    if (!ok && error)
        *error = QCoreApplication::translate("StoreCustomSplitStorage", "The split store could not be written.");
    return ok;
}

QList<int> StoreCustomSplitStorage::viewsUsingCustomSplit()
{
    PlanViewDatabase db;
    QList<PlanViewDBInfo> views;
    if (db.open())
        db.getPlanViewList(0, views);
    db.close();
    QList<int> ids;
    for (const PlanViewDBInfo &v : qAsConst(views)) {
        // A cuspid of 1 or more marks a view with a custom split. Each view id is listed once,
        // even if it comes up again.
        if (v.cuspid >= 1 && !ids.contains(v.planviewId))
            ids.append(v.planviewId);
    }
    return ids;
}

bool StoreCustomSplitStorage::deleteViews(const QList<int> &viewIds, QString *error)
{
    PlanViewDatabase db;
    bool ok = db.open();
    // The first failure stops the removals: with ids 3, 5 and 7 and a failure on 5, 7 is not
    // tried.
    for (int id : viewIds) {
        if (ok)
            ok = db.removePlanView(id);
    }
    db.close();
    // Reloaded after a failure too, since some views may already have been removed by then.
    reloadViewCaches();
    if (!ok && error)
        *error = QCoreApplication::translate("StoreCustomSplitStorage", "The view store could not be written.");
    return ok;
}
