// The custom split editor's storage over the split store and the view store;
// the bridge's view caches are refreshed after views are deleted.
#pragma once

#include "CustomSplitStorage.h"

class StoreCustomSplitStorage : public CustomSplitStorage
{
public:
    std::optional<WndSplit> loadSplit(int pid) override;
    bool replaceSplits(const QList<WndSplit> &splits, QString *error) override;
    QList<int> viewsUsingCustomSplit() override;
    bool deleteViews(const QList<int> &viewIds, QString *error) override;
};
