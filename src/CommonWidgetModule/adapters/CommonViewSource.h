#pragma once

#include "ViewSource.h"

#include <QPointer>

class CCommon;
struct PlanViewDBInfo;

// The view tree's view of the bridge's view cache and of the view table.
// Reads as empty once the bridge is gone.
class CommonViewSource : public ViewSource
{
    Q_OBJECT

public:
    explicit CommonViewSource(CCommon *bridge, QObject *parent = nullptr);
    ~CommonViewSource() override;

    QList<ViewRecord> views() const override;
    bool view(int planviewId, ViewRecord *out) const override;
    // A view missing from the cache is left alone: writing the cache's empty
    // record would blank its row in the view table.
    void storeViewSwitch(int planviewId, int viewSwitch) override;

    static ViewRecord toViewRecord(const PlanViewDBInfo &view);

private:
    bool cachedView(int planviewId, PlanViewDBInfo *out) const;

    QPointer<CCommon> m_bridge;
};
