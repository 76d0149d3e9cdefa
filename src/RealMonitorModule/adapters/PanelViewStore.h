// Where the video panel reads view names and ids and stores a view saved
// from its windows. The default goes to CCommon's view cache and the view
// store; tests give their own.
#pragma once

#include "ChannelBindDBInfo.h"
#include "PlanViewDBInfo.h"

#include <QList>
#include <QString>

class PanelViewStore
{
public:
    virtual ~PanelViewStore() = default;
    virtual int maxViewId();
    virtual bool nameExists(const QString &name);
    // Writes the view with its bindings as one unit; only a stored view is
    // added to the cache and announced. False when nothing was stored.
    virtual bool saveView(const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &binds);

    static PanelViewStore *defaultStore();
};
