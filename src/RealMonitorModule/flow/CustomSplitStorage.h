// What the custom split editor needs of the split store and the view store.
// The application installs an implementation over SqlWndSplitDatabase,
// PlanViewDatabase and CCommon's view caches.
#pragma once

#include "WndSplit.h"

#include <QList>
#include <QString>

#include <optional>

class CustomSplitStorage
{
public:
    virtual ~CustomSplitStorage() = default;

    // The stored split of a template id, or nothing when none is stored.
    virtual std::optional<WndSplit> loadSplit(int pid) = 0;
    // Replaces every stored split and its cells in one transaction; on
    // failure the old splits stay and error says why.
    virtual bool replaceSplits(const QList<WndSplit> &splits, QString *error) = 0;

    // Ids of saved views laid out with a custom split.
    virtual QList<int> viewsUsingCustomSplit() = 0;
    // Deletes those views with their window bindings and TV-wall screens,
    // and refreshes the view caches.
    virtual bool deleteViews(const QList<int> &viewIds, QString *error) = 0;
};
