#include "SubscriptionScope.h"

namespace {

void appendOfDevice(QList<SubscriptionScope::Target> &out, const DeviceTreeGroup &g, int device, int kind)
{
    for (const DeviceTreeChannel &c : g.channels.value(device))
        if (c.style == kind)
            out.append({g.groupId, device, c.waynum});
}

} // namespace

QList<SubscriptionScope::Target> SubscriptionScope::targets(Scope scope, const TreeNodeData &node,
                                                           const QMap<int, DeviceTreeGroup> &groups)
{
    QList<Target> out;
    switch (scope) {
    case ThisChannel:
        out.append({node.groupId, node.deviceId, node.channel});
        break;
    case SameGroup: {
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
    return out;
}
