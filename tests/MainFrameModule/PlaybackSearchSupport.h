// A recording search of some channels of one device over whole days, as
// the playback page's device tab sends it.
#pragma once

#include "RecordSearchCond.h"
#include "TreeNodeData.h"

#include <QDateTime>

inline RecordSearchCond channelDaysSearch(int deviceId, const QList<int> &channels, const QDate &first,
                                          const QDate &last)
{
    RecordSearchCond cond;
    for (int channel : channels) {
        TreeNodeData node;
        node.nodeType = TreeNodeData::VideoChannel;
        node.deviceId = deviceId;
        node.channel = channel;
        cond.channels << node;
    }
    cond.beginTime = quint32(QDateTime(first, QTime(0, 0)).toSecsSinceEpoch());
    cond.endTime = quint32(QDateTime(last, QTime(23, 59, 59)).toSecsSinceEpoch());
    cond.flagA = cond.flagB = 1;
    return cond;
}
