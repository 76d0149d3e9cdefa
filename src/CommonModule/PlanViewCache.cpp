/*
 * Holds the views in one list behind a mutex: load() replaces the list from the active store
 * source, and add, update and remove then change only this copy. Lookups scan the list under the
 * lock and hand out copies, so no caller keeps a reference into it.
 */
#include "PlanViewCache.h"

#include "StoreViewSource.h"

#include <algorithm>

namespace {
PlanViewCache *s_instance = nullptr;
}

PlanViewCache *PlanViewCache::instance()
{
    if (!s_instance)
        s_instance = new PlanViewCache;
    return s_instance;
}

void PlanViewCache::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool PlanViewCache::load()
{
    // Read before the lock is taken, so other threads can use the old list during the store access
    // and then see the new one whole.
    const QList<PlanViewDBInfo> views = StoreViewSource::active()->views(0);
    QMutexLocker lock(&m_mutex);
    m_views = views;
    return true;
}

void PlanViewCache::add(const PlanViewDBInfo &view)
{
    QMutexLocker lock(&m_mutex);
    m_views.append(view);
}

void PlanViewCache::update(int viewId, const PlanViewDBInfo &view)
{
    QMutexLocker lock(&m_mutex);
    // Replaces every entry with this id; when none has it, nothing is added.
    for (PlanViewDBInfo &v : m_views)
        if (v.planviewId == viewId)
            v = view;
}

void PlanViewCache::remove(int viewId)
{
    QMutexLocker lock(&m_mutex);
    // remove_if moves the kept views to the front and erase cuts off the rest, so duplicates of
    // the id go too.
    m_views.erase(std::remove_if(m_views.begin(), m_views.end(),
                                 [viewId](const PlanViewDBInfo &v) { return v.planviewId == viewId; }),
                  m_views.end());
}

void PlanViewCache::get(int viewId, PlanViewDBInfo *out) const
{
    if (!out)
        return;
    QMutexLocker lock(&m_mutex);
    // The scan does not stop at a match: were an id held twice, the last would win here, while
    // name() and split() return the first.
    for (const PlanViewDBInfo &v : m_views)
        if (v.planviewId == viewId)
            *out = v;
}

bool PlanViewCache::findByName(const QString &name, PlanViewDBInfo *out) const
{
    QMutexLocker lock(&m_mutex);
    for (const PlanViewDBInfo &v : m_views) {
        if (v.name == name) {
            // A null out makes this a plain test of whether the name exists.
            if (out)
                *out = v;
            return true;
        }
    }
    return false;
}

void PlanViewCache::all(QList<PlanViewDBInfo> *out) const
{
    if (!out)
        return;
    QMutexLocker lock(&m_mutex);
    out->append(m_views);
}

int PlanViewCache::maxId() const
{
    QMutexLocker lock(&m_mutex);
    int best = 0;
    for (const PlanViewDBInfo &v : m_views)
        best = qMax(best, v.planviewId);
    return best;
}

bool PlanViewCache::hasWindowCount(int windowCount) const
{
    QMutexLocker lock(&m_mutex);
    for (const PlanViewDBInfo &v : m_views)
        if (v.wndNum == windowCount)
            return true;
    return false;
}

QString PlanViewCache::name(int viewId) const
{
    QMutexLocker lock(&m_mutex);
    for (const PlanViewDBInfo &v : m_views)
        if (v.planviewId == viewId)
            return v.name;
    return QString();
}

int PlanViewCache::split(int viewId) const
{
    QMutexLocker lock(&m_mutex);
    for (const PlanViewDBInfo &v : m_views)
        if (v.planviewId == viewId)
            return v.wndNum;
    return -1;
}
