/*
 * Keeps one list holding the bindings of all views, which load replaces whole and ofView filters
 * by view id. readView goes past that list to the view store source, so it needs no earlier load.
 */
#include "ChannelBindCache.h"

#include "StoreViewSource.h"

namespace {
ChannelBindCache *s_instance = nullptr;
}

ChannelBindCache *ChannelBindCache::instance()
{
    if (!s_instance)
        s_instance = new ChannelBindCache;
    return s_instance;
}

void ChannelBindCache::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool ChannelBindCache::load()
{
    QList<ChannelBindRecord> bindings = StoreViewSource::active()->bindings(0);
    for (ChannelBindRecord &b : bindings) {
        b.lastSwitchTime = 0;
        b.hold = 0;
    }
    // The source is read before the lock is taken, so a reader in ofView waits only for the list
    // assignment.
    QMutexLocker lock(&m_mutex);
    m_bindings = bindings;
    return true;
}

void ChannelBindCache::ofView(int viewId, QList<ChannelBindRecord> *out) const
{
    if (!out)
        return;
    QMutexLocker lock(&m_mutex);
    for (const ChannelBindRecord &b : m_bindings)
        if (b.planViewId == viewId)
            out->append(b);
}

bool ChannelBindCache::readView(int viewId, ViewWindowBindings *out)
{
    if (!out)
        return false;
    for (const ChannelBindRecord &b : StoreViewSource::active()->bindings(viewId))
        (*out)[b.wndIndex].append(b);
    return true;
}
