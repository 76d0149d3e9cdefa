/*
 * Declares the view port that the program itself uses. It has no fields, so an instance carries
 * nothing from one call to the next, and what persists lies in the shared cache, the stores and
 * the log. The cache and store methods are independent, and callers pair them, for example
 * removeView() with removeCachedView().
 */
#pragma once

#include "PlanViewPort.h"

// The view port over the bridge's view cache, the view-plan store (a
// connection opened per write) and the operation log.
class CCommonPlanViewPort : public PlanViewPort
{
public:
    QList<PlanViewDBInfo> cachedViews() override;
    void addCachedView(const PlanViewDBInfo &view) override;
    void updateCachedView(int viewId, const PlanViewDBInfo &view) override;
    void removeCachedView(int viewId) override;

    bool readView(int viewId, PlanViewDBInfo *view, QList<ChannelBindDBInfo> *bindings) override;
    BindingMap storedBindings(int viewId) override;
    bool saveView(int oldViewId, const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &bindings) override;
    bool saveScreenOfView(const PlanViewDBInfo &view, const PlanViewScreenDBInfo &layout,
                          const QList<ChannelBindDBInfo> &bindings) override;
    bool removeView(int viewId) override;
    QList<Screen> virtualScreens(int tvSN) override;
    // Returns false for a null output, a store that won't open and a layout that isn't found
    // alike.
    bool screenLayout(int viewId, int tvSN, int vscreenId, PlanViewScreenDBInfo *out) override;

    QString userName() override;
    void addOperationLog(LogDBInfo &log) override;
};
