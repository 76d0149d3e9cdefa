/*
 * Converts channels between tree nodes and single-integer keys, and reads or sets their ticks in a
 * channel tree. No state is kept here: a key is looked up in the device directory on each call,
 * and the ticks live in the tree itself.
 */
#include "WizardChannels.h"

#include "ChannelKey.h"
#include "ChannelPickRules.h"
#include "CSearchTree.h"
#include "DeviceDirectorySource.h"

#include <QSignalBlocker>

// By the key formula, device 12, channel 3, kind 1 gives 120031. Channel 1000 would carry into the
// device digits, so such nodes have to be filtered out first, as checkedNameable does.
int WizardChannels::keyOf(const TreeNodeData &node)
{
    return ChannelKey::MakeChannelKey(node.deviceId, node.channel, node.nodeType);
}

// Splits the key, then searches group by group for that device's channel with the same number and
// kind. The first match wins, and *out is written only on a match.
bool WizardChannels::find(int key, TreeNodeData *out)
{
    int device = 0, channel = 0, kind = 0;
    ChannelKey::SplitChannelKey(key, &device, &channel, &kind);
    if (device <= 0)
        return false;
    const QMap<int, DeviceTreeGroup> groups = DeviceDirectorySource::instance()->allGroups();
    for (const DeviceTreeGroup &g : groups) {
        for (const DeviceTreeChannel &c : g.channels.value(device)) {
            if (c.waynum == channel && c.style == kind) {
                out->nodeType = kind;
                out->name = c.name;
                out->groupId = g.groupId;
                out->deviceId = device;
                out->channel = channel;
                return true;
            }
        }
    }
    return false;
}

QList<TreeNodeData> WizardChannels::checked(const CSearchTree *tree)
{
    QList<DeviceTreeChannel> channels;
    tree->getCheckedChannels(channels, true);
    QList<TreeNodeData> out;
    for (const DeviceTreeChannel &c : channels) {
        TreeNodeData n;
        n.nodeType = c.style;
        n.name = c.name;
        n.groupId = c.myGroup;
        n.deviceId = c.myDevice;
        n.channel = c.waynum;
        out.append(n);
    }
    return out;
}

// leftOut must not be null, since it is read here to decide whether any tick has to be taken back.
QList<TreeNodeData> WizardChannels::checkedNameable(CSearchTree *tree, int *leftOut)
{
    const QList<TreeNodeData> all = checked(tree);
    const QList<TreeNodeData> named = ChannelPickRules::nameable(all, leftOut);
    if (*leftOut > 0) {
        // The page already holds what is returned: no second round of ticks.
        const QSignalBlocker quiet(tree);
        for (const TreeNodeData &n : all)
            if (!named.contains(n))
                tree->setChannelChecked(n.deviceId, n.channel, n.nodeType, false);
    }
    return named;
}

void WizardChannels::setChecked(CSearchTree *tree, int key, bool on)
{
    int device = 0, channel = 0, kind = 0;
    ChannelKey::SplitChannelKey(key, &device, &channel, &kind);
    // Device 0 would tick or clear the whole tree.
    if (device > 0)
        tree->setChannelChecked(device, channel, kind, on);
}
