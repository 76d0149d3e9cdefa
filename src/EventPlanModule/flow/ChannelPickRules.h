#ifndef CHANNELPICKRULES_H
#define CHANNELPICKRULES_H

#include "TreeNodeData.h"

#include <QList>

#include <functional>

// Which ticked channels a plan page lists: the first `limit` in tree order,
// less those the page refuses (a source another plan already uses).
class ChannelPickRules
{
public:
    struct Pick
    {
        QList<TreeNodeData> kept;
        QList<TreeNodeData> overflow;   // beyond the limit: to be unticked
        QList<TreeNodeData> refused;    // within the limit but refused
    };
    static Pick pick(const QList<TreeNodeData> &ticked, int limit,
                     const std::function<bool(const TreeNodeData &)> &refuse = {});
};

#endif
