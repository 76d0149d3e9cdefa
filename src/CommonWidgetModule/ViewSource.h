#pragma once

#include "ViewRecord.h"

#include <QList>
#include <QObject>

// The view cache and view-plan store as the view tree sees them. The
// program installs one adapter at start-up; tests install fakes. Changes
// are announced through PageRegistry::viewChanges.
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
};
