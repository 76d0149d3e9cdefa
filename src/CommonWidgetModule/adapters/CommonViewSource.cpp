/*
 * Reads views from the in-memory cache and writes a changed tick state to the cache and then to
 * the database. Lookups go through cachedView, which works on a copy of the cache's list. The
 * bridge is never called; it only serves as a sign that the back end is still alive, and once its
 * guarded pointer turns null, reads give nothing and writes do nothing.
 */
#include "CommonViewSource.h"

#include "CCommon.h"
#include "PlanViewCache.h"
#include "PlanViewDatabase.h"

#include <QDebug>

CommonViewSource::CommonViewSource(CCommon *bridge, QObject *parent)
    : ViewSource(parent)
    , m_bridge(bridge)
{
}

CommonViewSource::~CommonViewSource() = default;

ViewRecord CommonViewSource::toViewRecord(const PlanViewDBInfo &v)
{
    ViewRecord r;
    r.planviewId = v.planviewId;
    r.name = v.name;
    r.viewSwitch = v.switchFlag;
    r.tvSN = v.tvSN;
    return r;
}

QList<ViewRecord> CommonViewSource::views() const
{
    QList<ViewRecord> out;
    if (!m_bridge)
        return out;
    QList<PlanViewDBInfo> cached;
    PlanViewCache::instance()->all(&cached);
    out.reserve(cached.size());
    for (const PlanViewDBInfo &v : cached)
        out.append(toViewRecord(v));
    return out;
}

// The last match, as the cache's own lookup gives it.
bool CommonViewSource::cachedView(int planviewId, PlanViewDBInfo *out) const
{
    if (!m_bridge)
        return false;
    QList<PlanViewDBInfo> cached;
    PlanViewCache::instance()->all(&cached);
    // Searching from the end makes the last duplicate win: with ids 4, 7, 4 a search for 4 gives
    // the third record.
    for (int i = cached.size() - 1; i >= 0; --i) {
        if (cached.at(i).planviewId == planviewId) {
            *out = cached.at(i);
            return true;
        }
    }
    return false;
}

bool CommonViewSource::view(int planviewId, ViewRecord *out) const
{
    PlanViewDBInfo v;
    if (!cachedView(planviewId, &v))
        return false;
    // The output is written only on a hit, and a null one is allowed for a caller that just asks
    // whether the view exists.
    if (out)
        *out = toViewRecord(v);
    return true;
}

void CommonViewSource::storeViewSwitch(int planviewId, int viewSwitch)
{
    PlanViewDBInfo v;
    if (!cachedView(planviewId, &v))
        return;
    // The whole cached record is written back with this one field changed, so the view's other
    // values are kept.
    v.switchFlag = viewSwitch;
    // The cache is updated first, so the new state holds for this session even if the database
    // cannot be opened or refuses the change.
    PlanViewCache::instance()->update(planviewId, v);

    PlanViewDatabase db;
    if (!db.open()) {
        qWarning() << "view table not open; tick state of view" << planviewId << "kept in memory only";
        return;
    }
    if (!db.modifyPlanView(planviewId, v))
        qWarning() << "tick state of view" << planviewId << "not stored";
    db.close();
}
