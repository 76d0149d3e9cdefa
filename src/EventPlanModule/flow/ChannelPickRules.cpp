#include "ChannelPickRules.h"

ChannelPickRules::Pick ChannelPickRules::pick(const QList<TreeNodeData> &ticked, int limit,
                                              const std::function<bool(const TreeNodeData &)> &refuse)
{
    Pick p;
    for (int i = 0; i < ticked.size(); ++i) {
        const TreeNodeData &n = ticked.at(i);
        if (i >= qMax(limit, 0))
            p.overflow.append(n);
        else if (refuse && refuse(n))
            p.refused.append(n);
        else
            p.kept.append(n);
    }
    return p;
}
