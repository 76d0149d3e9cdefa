#pragma once

#include "DeviceTreeRecords.h"
#include "TreeNodeData.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

// Check-state rules of the device tree, over plain tree items (no view
// needed): a parent follows its children, a channel can be ticked wherever
// it stands, and the checked channels are collected in tree order.
class DeviceTreeChecks
{
public:
    static TreeNodeData nodeOf(const QTreeWidgetItem *item);

    // Parent state from its fully checked children.
    static void updateParentCheckState(QTreeWidgetItem *parent);
    // Ticks or clears a channel under every top-level item (first match per
    // top-level item); a device id of 0 or less sets every item. Returns
    // whether anything changed.
    static bool setChannelChecked(QTreeWidget *tree, int deviceId, int channel, int nodeType, bool checked);
    // Every fully checked item whose node type is not a group, in tree order.
    static QList<TreeNodeData> checkedNodes(QTreeWidget *tree);
    // Fully checked children of checked or partly checked top-level items,
    // in tree order; with skipDuplicates a channel (device, number, kind)
    // is taken once, from its first place.
    static QList<DeviceTreeChannel> checkedChannels(const QTreeWidget *tree, bool skipDuplicates);
};
