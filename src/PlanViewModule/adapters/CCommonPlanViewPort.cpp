/*
 * Serves the view cards and editor from the cache, the plan store, the TV walls and the operation
 * log. Cache calls and store calls are separate: saving or removing a view in the store doesn't
 * update the cache here, so the caller has to do both. Each call that uses PlanViewDatabase opens
 * its own connection and closes it before returning a result.
 */
#include "CCommonPlanViewPort.h"

#include "CCommon.h"
#include "ChannelBindCache.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"
#include "SqlLogDatabase.h"
#include "TvWallManage.h"
#include "Utf8Text.h"

QList<PlanViewDBInfo> CCommonPlanViewPort::cachedViews()
{
    QList<PlanViewDBInfo> views;
    PlanViewCache::instance()->all(&views);
    return views;
}

void CCommonPlanViewPort::addCachedView(const PlanViewDBInfo &view)
{
    PlanViewCache::instance()->add(view);
}

void CCommonPlanViewPort::updateCachedView(int viewId, const PlanViewDBInfo &view)
{
    PlanViewCache::instance()->update(viewId, view);
}

void CCommonPlanViewPort::removeCachedView(int viewId)
{
    PlanViewCache::instance()->remove(viewId);
}

// Either output may be null when the caller needs only the other, or only whether the view exists.
bool CCommonPlanViewPort::readView(int viewId, PlanViewDBInfo *view, QList<ChannelBindDBInfo> *bindings)
{
    PlanViewDatabase store;
    if (!store.open())
        return false;
    // Read into a local first, so the caller's outputs stay untouched when the view isn't found.
    PlanViewDBInfo found;
    const bool exists = store.getPlanView(found, viewId);
    if (exists) {
        if (view)
            *view = found;
        if (bindings)
            store.getChannelBindList(viewId, *bindings);
    }
    store.close();
    return exists;
}

PlanViewPort::BindingMap CCommonPlanViewPort::storedBindings(int viewId)
{
    BindingMap map;
    ChannelBindCache::readView(viewId, &map);
    return map;
}

bool CCommonPlanViewPort::saveView(int oldViewId, const PlanViewDBInfo &view,
                                   const QList<ChannelBindDBInfo> &bindings)
{
    PlanViewDatabase store;
    // The && skips the save when opening fails, and the result is then false. The store is closed
    // on both paths, after the outcome has been kept.
    const bool ok = store.open() && store.savePlanView(oldViewId, view, bindings);
    store.close();
    return ok;
}

bool CCommonPlanViewPort::saveScreenOfView(const PlanViewDBInfo &view, const PlanViewScreenDBInfo &layout,
                                           const QList<ChannelBindDBInfo> &bindings)
{
    PlanViewDatabase store;
    const bool ok = store.open() && store.saveScreenOfView(view, layout, bindings);
    store.close();
    return ok;
}

bool CCommonPlanViewPort::removeView(int viewId)
{
    PlanViewDatabase store;
    const bool ok = store.open() && store.removePlanView(viewId);
    store.close();
    return ok;
}

QList<PlanViewPort::Screen> CCommonPlanViewPort::virtualScreens(int tvSN)
{
    QList<Screen> screens;
    // A wall number of 0 or less means no wall, so the manager isn't even fetched and the list is
    // empty.
    TvWallManage *walls = tvSN > 0 ? TvWallManage::instance() : nullptr;
    if (!walls)
        return screens;
    VirtualScreenRecord *rows = nullptr;
    int count = 0;
    walls->loadVirtualScreensOfWall(tvSN, &rows, &count);
    // The row pointer is tested on each pass, so a load that leaves it null gives an empty list.
    for (int i = 0; rows && i < count; ++i) {
        Screen s;
        s.id = rows[i].id;
        s.name = Utf8Text::read(rows[i].name);
        screens.append(s);
    }
    // The rows are released only now, after their names have been read into the list's own
    // strings.
    TvWallManage::freeRowArray(rows, count);
    return screens;
}

bool CCommonPlanViewPort::screenLayout(int viewId, int tvSN, int vscreenId, PlanViewScreenDBInfo *out)
{
    PlanViewDatabase store;
    // A null output is refused before a connection is opened.
    if (!out || !store.open())
        return false;
    const bool found = store.getPlanViewTvScreenByKey(*out, viewId, tvSN, vscreenId);
    store.close();
    return found;
}

QString CCommonPlanViewPort::userName()
{
    return CCommon::instance()->GetUserName();
}

void CCommonPlanViewPort::addOperationLog(LogDBInfo &log)
{
    // Without a log store the entry is dropped silently; the caller isn't told.
    if (SqlLogDatabase *store = SqlLogDatabase::instance())
        store->addLog(log);
}
