#ifndef SUBSCRIPTIONSCOPE_H
#define SUBSCRIPTIONSCOPE_H

#include "DeviceTreeRecords.h"
#include "TreeNodeData.h"

#include <QList>
#include <QMap>

// The channels one saved subscription is written to: the channel itself,
// every channel of its kind in its group, or every channel of its kind of its
// device in every group holding one (once per group).
class SubscriptionScope
{
public:
    enum Scope { ThisChannel, SameGroup, SameDevice };

    struct Target
    {
        int group = 0;
        int device = 0;
        int channel = 0;
        bool operator==(const Target &o) const
        {
            return group == o.group && device == o.device && channel == o.channel;
        }
    };

    // Channels numbered 1000 or above are left out (a key would name another
    // device's channel) and counted in *leftOut when given.
    static QList<Target> targets(Scope scope, const TreeNodeData &node, const QMap<int, DeviceTreeGroup> &groups,
                                 int *leftOut = nullptr);
};

#endif
