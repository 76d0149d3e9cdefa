/*
 * Collects the target channels by scope in a first step and drops those a channel key cannot name
 * in a second, which applies to a single channel as well. The order of groups and channels is
 * kept.
 */
#include "SubscriptionScope.h"

#include "ChannelKey.h"

#include <algorithm>

namespace {

void appendOfDevice(QList<SubscriptionScope::Target> &out, const DeviceTreeGroup &g, int device, int kind)
{
    // value() gives an empty list for a device the group lacks, so such a group adds nothing.
    for (const DeviceTreeChannel &c : g.channels.value(device))
        if (c.style == kind)
            out.append({g.groupId, device, c.waynum});
}

} // namespace

QList<SubscriptionScope::Target> SubscriptionScope::targets(Scope scope, const TreeNodeData &node,
                                                           const QMap<int, DeviceTreeGroup> &groups, int *leftOut)
{
    QList<Target> out;
    switch (scope) {
    case ThisChannel:
        out.append({node.groupId, node.deviceId, node.channel});
        break;
    case SameGroup: {
        // An unknown group id gives an empty group and so no targets.
        const DeviceTreeGroup g = groups.value(node.groupId);
        for (auto it = g.channels.cbegin(); it != g.channels.cend(); ++it)
            appendOfDevice(out, g, it.key(), node.nodeType);
        break;
    }
    case SameDevice:
        for (const DeviceTreeGroup &g : groups)
            appendOfDevice(out, g, node.deviceId, node.nodeType);
        break;
    }
    const int all = out.size();
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&node](const Target &t) { return !ChannelKey::canName(t.device, t.channel, node.nodeType); }),
              out.end());
    if (leftOut)
        *leftOut = all - out.size();
    return out;
}
