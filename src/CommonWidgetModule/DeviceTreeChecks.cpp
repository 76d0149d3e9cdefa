/*
 * Reads and writes the check boxes of a device tree, recognising an item by the record stored
 * under Qt::UserRole in column 0. Ticking walks the top-level items and their direct children,
 * then derives a parent's state from its children, while the two collecting functions only read.
 * Nothing is kept between calls: the check states in the tree are the only state.
 */
#include "DeviceTreeChecks.h"

#include "CheckStateRules.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// A null item yields a default record, as does an item that carries no TreeNodeData, so callers
// need no test of their own.
TreeNodeData DeviceTreeChecks::nodeOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).value<TreeNodeData>() : TreeNodeData();
}

// Only fully checked children are counted, so a partly checked child weighs the same as a cleared
// one.
void DeviceTreeChecks::updateParentCheckState(QTreeWidgetItem *parent)
{
    if (!parent)
        return;
    int checked = 0;
    const int n = parent->childCount();
    for (int i = 0; i < n; ++i)
        if (parent->child(i)->checkState(0) == Qt::Checked)
            ++checked;
    parent->setCheckState(0, CheckStateRules::aggregate(checked, n));
}

bool DeviceTreeChecks::setChannelChecked(QTreeWidget *tree, int deviceId, int channel, int nodeType, bool checked)
{
    if (!tree)
        return false;
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    bool changed = false;
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = tree->topLevelItem(t);
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            // In this mode channel and nodeType are ignored and all children are set.
            if (deviceId <= 0) {
                // The old state has to be compared before it is overwritten, or the change would
                // go unreported.
                changed |= child->checkState(0) != state;
                child->setCheckState(0, state);
                continue;
            }
            const TreeNodeData n = nodeOf(child);
            if (n.deviceId != deviceId || n.channel != channel || n.nodeType != nodeType)
                continue;
            if (child->checkState(0) != state) {
                child->setCheckState(0, state);
                updateParentCheckState(top);
                changed = true;
            }
            // Ends the search under this top-level item only; the outer loop goes on, since the
            // same channel may stand under another one.
            break;
        }
        if (deviceId <= 0) {
            // Set directly rather than derived from the children, so a top-level item without
            // children follows too.
            changed |= top->checkState(0) != state;
            top->setCheckState(0, state);
        }
    }
    return changed;
}

QList<TreeNodeData> DeviceTreeChecks::checkedNodes(QTreeWidget *tree)
{
    QList<TreeNodeData> out;
    if (!tree)
        return out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->checkState(0) != Qt::Checked)
            continue;
        const TreeNodeData n = nodeOf(*it);
        if (n.nodeType != TreeNodeData::Group)
            out.append(n);
    }
    return out;
}

QList<DeviceTreeChannel> DeviceTreeChecks::checkedChannels(const QTreeWidget *tree, bool skipDuplicates)
{
    QList<DeviceTreeChannel> out;
    if (!tree)
        return out;
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = tree->topLevelItem(t);
        if (top->checkState(0) == Qt::Unchecked || top->childCount() == 0)
            continue;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (child->checkState(0) != Qt::Checked)
                continue;
            const TreeNodeData n = nodeOf(child);
            if (skipDuplicates) {
                bool seen = false;
                // Compares device, number and kind but not the group: device 7, channel 2, kind 1
                // under groups 1 and 4 gives one entry, with the group and name of its first
                // place.
                for (const DeviceTreeChannel &r : qAsConst(out))
                    if (r.myDevice == n.deviceId && r.waynum == n.channel && r.style == n.nodeType) {
                        seen = true;
                        break;
                    }
                if (seen)
                    continue;
            }
            DeviceTreeChannel r;
            r.myGroup = n.groupId;
            r.name = child->text(0);
            r.myDevice = n.deviceId;
            r.waynum = n.channel;
            r.style = n.nodeType;
            out.append(r);
        }
    }
    return out;
}
