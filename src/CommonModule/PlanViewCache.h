#pragma once

#include "PlanViewDBInfo.h"

#include <QList>
#include <QMutex>
#include <QString>

// Every stored view (view plan), read from the store and kept in step with the
// pages' edits, for the pages that list, name and look up views. Safe to use
// from any thread.
class PlanViewCache
{
public:
    // Created on the first call; CCommon::DeleteInstance deletes it with the
    // bridge, so each session (and each test) starts from an empty cache.
    static PlanViewCache *instance();
    static void deleteInstance();

    // Reloads every view from the view store source.
    bool load();
    void add(const PlanViewDBInfo &view);
    void update(int viewId, const PlanViewDBInfo &view);
    void remove(int viewId);
    // Leaves out unchanged when no view has that id.
    void get(int viewId, PlanViewDBInfo *out) const;
    bool findByName(const QString &name, PlanViewDBInfo *out) const;
    // Appends every view to out.
    void all(QList<PlanViewDBInfo> *out) const;
    // The highest view id, 0 when there is none.
    int maxId() const;
    bool hasWindowCount(int windowCount) const;
    QString name(int viewId) const;
    // The view's window count, -1 when there is no such view.
    int split(int viewId) const;

private:
    QList<PlanViewDBInfo> m_views;
    mutable QMutex m_mutex;
};
