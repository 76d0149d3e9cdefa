#ifndef CHANNELPICKRULES_H
#define CHANNELPICKRULES_H

#include "TreeNodeData.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

// Which ticked channels a plan page lists: the first `limit` in tree order,
// less those the page refuses (a source another plan already uses).
class ChannelPickRules
{
    Q_DECLARE_TR_FUNCTIONS(ChannelPickRules)

public:
    struct Pick
    {
        QList<TreeNodeData> kept;
        QList<TreeNodeData> overflow;   // beyond the limit: to be unticked
        QList<TreeNodeData> refused;    // within the limit but refused
    };
    static Pick pick(const QList<TreeNodeData> &ticked, int limit,
                     const std::function<bool(const TreeNodeData &)> &refuse = {});

    // The channels a key can name; *leftOut counts the others (numbered
    // 1000 or above: their keys would name another device's channels).
    static QList<TreeNodeData> nameable(const QList<TreeNodeData> &channels, int *leftOut);

    // What a pick tells when count of its channels were left out (empty for 0).
    static QString leftOutText(int count);
};

#endif
