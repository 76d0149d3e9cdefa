#pragma once

#include "ViewRecord.h"

#include <QList>
#include <QObject>

// The view cache and view-plan store as the view tree sees them, with the
// application signals that announce view changes. The program installs one
// adapter at start-up; tests install fakes.
class ViewSource : public QObject
{
    Q_OBJECT

public:
    explicit ViewSource(QObject *parent = nullptr);
    ~ViewSource() override;

    // Every cached view, in cache order.
    virtual QList<ViewRecord> views() const = 0;
    virtual bool view(int planviewId, ViewRecord *out) const = 0;
    // Writes a view's tick state to the cache and to the view table.
    virtual void storeViewSwitch(int planviewId, int viewSwitch) = 0;

    static ViewSource *instance();
    static void setInstance(ViewSource *source);

signals:
    void signalTvWallEnable();
    void delPlanViewSignal(int planviewId);
    void addNewViewSuccessSignal(int planviewId);
    void modifyPlanviewSuccessSignal(int planviewId);
    void planviewCheckStateSignal(int planviewId, int state);
};
