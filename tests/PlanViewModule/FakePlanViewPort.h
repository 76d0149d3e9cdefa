// A view port over an in-memory cache and a real view-plan store in the
// test's folder, with switches that make the store refuse.
#pragma once

#include "PlanViewDatabase.h"
#include "PlanViewPort.h"

#include <QStringList>

// The cache and the store are separate: saveView() and removeView() touch only the store, so the
// code under test has to update the cache itself. That lets a test check both sides after a
// refused write.
class FakePlanViewPort : public PlanViewPort
{
public:
    // The tests change to a temporary directory before they construct the port, because the store
    // is opened right here.
    FakePlanViewPort()
    {
        store.open();
        store.createTables();
    }

    QList<PlanViewDBInfo> cachedViews() override { return cache; }
    void addCachedView(const PlanViewDBInfo &view) override { cache.append(view); }
    void updateCachedView(int viewId, const PlanViewDBInfo &view) override
    {
        // Replaces the entries with this id in place. An unknown id changes nothing and is not
        // appended.
        for (PlanViewDBInfo &v : cache)
            if (v.planviewId == viewId)
                v = view;
    }
    void removeCachedView(int viewId) override
    {
        // Runs backwards so that a removal does not shift the entries still to be visited.
        for (int i = cache.size() - 1; i >= 0; --i)
            if (cache.at(i).planviewId == viewId)
                cache.removeAt(i);
    }

    bool readView(int viewId, PlanViewDBInfo *view, QList<ChannelBindDBInfo> *bindings) override
    {
        // Reads into a local first, so the caller's view stays untouched when the id is not
        // stored. Either output pointer may be null.
        PlanViewDBInfo found;
        if (!store.getPlanView(found, viewId))
            return false;
        if (view)
            *view = found;
        if (bindings)
            store.getChannelBindList(viewId, *bindings);
        return true;
    }
    BindingMap storedBindings(int viewId) override
    {
        QList<ChannelBindDBInfo> rows;
        // An id of 0 or below, as for a view not stored yet, skips the query and gives an empty
        // map.
        if (viewId > 0)
            store.getChannelBindList(viewId, rows);
        BindingMap map;
        // Groups the rows by window number and keeps the store's row order within each window.
        for (const ChannelBindDBInfo &b : rows)
            map[b.wndIndex].append(b);
        return map;
    }
    bool saveView(int oldViewId, const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &bindings) override
    {
        // Counted before the switch is looked at, so refused attempts count as well.
        ++writes;
        // The switch is tested first: a refused write returns false without reaching the store.
        return !refuseWrites && store.savePlanView(oldViewId, view, bindings);
    }
    bool saveScreenOfView(const PlanViewDBInfo &view, const PlanViewScreenDBInfo &layout,
                          const QList<ChannelBindDBInfo> &bindings) override
    {
        ++writes;
        return !refuseWrites && store.saveScreenOfView(view, layout, bindings);
    }
    bool removeView(int viewId) override
    {
        ++writes;
        return !refuseWrites && store.removePlanView(viewId);
    }
    QList<Screen> virtualScreens(int tvSN) override { return tvSN > 0 ? screens : QList<Screen>(); }
    bool screenLayout(int viewId, int tvSN, int vscreenId, PlanViewScreenDBInfo *out) override
    {
        return store.getPlanViewTvScreenByKey(*out, viewId, tvSN, vscreenId);
    }

    QString userName() override { return QStringLiteral("admin"); }
    void addOperationLog(LogDBInfo &log) override { logs.append(QString::fromUtf8(log.log)); }

    // Stores a view and caches it.
    void storeView(const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &bindings)
    {
        // Goes straight to the store, past refuseWrites and the write counter, so preparing data
        // does not disturb what a test measures.
        store.savePlanView(view.planviewId, view, bindings);
        cache.append(view);
    }

    PlanViewDatabase store;
    QList<PlanViewDBInfo> cache;
    QList<Screen> screens;
    QStringList logs;
    bool refuseWrites = false;
    int writes = 0;
};

// A switchFlag of 0 makes the view enabled; the card tests set 1 for a disabled one.
inline PlanViewDBInfo makeView(int id, const QString &name, int windows, int tvSN = 0)
{
    PlanViewDBInfo v;
    v.id = 0;
    v.planviewId = id;
    v.name = name;
    v.wndNum = windows;
    v.switchFlag = 0;
    v.cuspid = 0;
    v.tvSN = tvSN;
    return v;
}

// The play time is the dwell in seconds before the window moves to its next channel.
inline ChannelBindDBInfo makeBind(int window, int device, int channel, int playTime = 20, int screen = 0)
{
    ChannelBindDBInfo b;
    b.wndIndex = window;
    b.deviceId = device;
    b.waynum = channel;
    b.playTime = playTime;
    b.screenId = screen;
    return b;
}
