#pragma once

#include "ChannelBindDBInfo.h"
#include "LogDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlanViewScreenDBInfo.h"

#include <QList>
#include <QMap>
#include <QString>

// What the view cards and the view editor need of the bridge's view cache,
// the view-plan store and the operation log. The program's implementation is
// CCommonPlanViewPort; tests put a plain fake behind it.
class PlanViewPort
{
public:
    using BindingMap = QMap<int, QList<ChannelBindDBInfo>>;

    virtual ~PlanViewPort() = default;

    // The cache.
    virtual QList<PlanViewDBInfo> cachedViews() = 0;
    virtual void addCachedView(const PlanViewDBInfo &view) = 0;
    virtual void updateCachedView(int viewId, const PlanViewDBInfo &view) = 0;
    virtual void removeCachedView(int viewId) = 0;

    // The store; every write is one transaction and says whether it landed.
    virtual bool readView(int viewId, PlanViewDBInfo *view, QList<ChannelBindDBInfo> *bindings) = 0;
    virtual BindingMap storedBindings(int viewId) = 0;
    virtual bool saveView(int oldViewId, const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &bindings) = 0;
    virtual bool saveScreenOfView(const PlanViewDBInfo &view, const PlanViewScreenDBInfo &layout,
                                  const QList<ChannelBindDBInfo> &bindings) = 0;
    virtual bool removeView(int viewId) = 0;

    // The virtual screens of a TV wall, and a view's layout on one of them.
    struct Screen
    {
        int id = 0;
        QString name;
    };
    virtual QList<Screen> virtualScreens(int tvSN) = 0;
    virtual bool screenLayout(int viewId, int tvSN, int vscreenId, PlanViewScreenDBInfo *out) = 0;

    virtual QString userName() = 0;
    virtual void addOperationLog(LogDBInfo &log) = 0;
};
