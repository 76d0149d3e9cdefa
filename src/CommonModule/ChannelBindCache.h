#pragma once

#include "ChannelBindDBInfo.h"
#include "ViewWindowBindings.h"

#include <QList>
#include <QMutex>

// The channel bindings of every stored view, read from the store, for the
// pages that show what a view binds. Safe to use from any thread.
class ChannelBindCache
{
public:
    // Created on the first call; CCommon::DeleteInstance deletes it with the
    // bridge, so each session (and each test) starts from an empty cache.
    static ChannelBindCache *instance();
    static void deleteInstance();

    // Reloads every view's bindings from the view store source, their
    // rotation state (last switch, hold) cleared.
    bool load();
    // Appends the cached bindings of that view to out.
    void ofView(int viewId, QList<ChannelBindRecord> *out) const;
    // One view's bindings read afresh from the store, by window index.
    static bool readView(int viewId, ViewWindowBindings *out);

private:
    QList<ChannelBindRecord> m_bindings;
    mutable QMutex m_mutex;
};
