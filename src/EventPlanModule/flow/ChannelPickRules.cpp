/*
 * Sorts ticked channels into kept, refused and overflowing, filters out those no key can name and
 * words the message about them.
 */
#include "ChannelPickRules.h"

#include "ChannelKey.h"

ChannelPickRules::Pick ChannelPickRules::pick(const QList<TreeNodeData> &ticked, int limit,
                                              const std::function<bool(const TreeNodeData &)> &refuse)
{
    Pick p;
    for (int i = 0; i < ticked.size(); ++i) {
        const TreeNodeData &n = ticked.at(i);
        // The position counts, not the number kept: with limit 2 and A, B, C ticked, a refused A
        // leaves only B kept and C still overflows. A negative limit acts as 0.
        if (i >= qMax(limit, 0))
            p.overflow.append(n);
        else if (refuse && refuse(n))
            p.refused.append(n);
        else
            p.kept.append(n);
    }
    return p;
}

// Keeps the order; leftOut must not be null.
QList<TreeNodeData> ChannelPickRules::nameable(const QList<TreeNodeData> &channels, int *leftOut)
{
    QList<TreeNodeData> out;
    for (const TreeNodeData &n : channels)
        if (ChannelKey::canName(n.deviceId, n.channel, n.nodeType))
            out.append(n);
    *leftOut = channels.size() - out.size();
    return out;
}

QString ChannelPickRules::leftOutText(int count)
{
    if (count <= 0)
        return QString();
    return tr("%1 channels numbered 1000 or above were left out: plans and subscriptions name channels up to number 999.")
        .arg(count);
}
