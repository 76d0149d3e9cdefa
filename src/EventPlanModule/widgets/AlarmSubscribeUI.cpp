/*
 * Joins a checkable channel tree to the subscription table. Ticks flow from the tree to the table,
 * and a deletion in the table flows back to clear the tick. On showing, the stored subscriptions
 * are ticked in the tree once and the table is filled from the result. Before the operator leaves,
 * the table is asked for channels without a stored subscription.
 */
#include "AlarmSubscribeUI.h"

#include "AlarmSubscribeManage.h"
#include "AlarmSubscribeTable.h"
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "DeviceTreeChecks.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QTreeWidgetItem>

namespace {

// Groups with their video channels and alarm inputs.
const int ChannelsAndInputsTree = 5;

} // namespace

AlarmSubscribeUI::AlarmSubscribeUI(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent)
    : QWidget(parent), m_store(store), m_layout(new QHBoxLayout(this))
{
    setStyleSheet(QStringLiteral("background-color:#EDF0F7"));
    m_tree = new CSearchTree(this);
    m_tree->setFixedWidth(200);
    m_tree->setCheckOptions(true, false);
    m_tree->setTreeType(ChannelsAndInputsTree);
    m_table = new AlarmSubscribeTable(store, smartEnabled, this);
    m_layout->setSpacing(1);
    m_layout->addWidget(m_tree);
    m_layout->addWidget(m_table, 1);
    connect(m_tree, &CSearchTree::signalItemChecked, m_table, &AlarmSubscribeTable::slotItemChecked);
    connect(m_table, &AlarmSubscribeTable::signalDeleteChan, this, &AlarmSubscribeUI::slotChanUnCheck);
}

// Each showing tries again, so a page first shown over an empty tree still gets its ticks later.
void AlarmSubscribeUI::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showStoredSubscriptions();
}

void AlarmSubscribeUI::showStoredSubscriptions()
{
    // Once, and only over a tree that holds the channels: at start-up the
    // page may be built before the device directory is read.
    DeviceTree *tree = m_tree->tree();
    if (m_storedShown || tree->topLevelItemCount() == 0)
        return;
    // Set before the store is read, so even an empty store counts as shown. Later showings then
    // leave the operator's own ticks alone.
    m_storedShown = true;
    const QMap<int, QList<AlarmSubscribeRecord>> stored = m_store->storedSubscriptions();
    if (stored.isEmpty())
        return;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        const auto subscribed = stored.constFind(DeviceTreeChecks::nodeOf(group).groupId);
        if (subscribed == stored.constEnd())
            continue;
        // Must come before the loop, which can only tick child items that exist.
        tree->buildChildren(group);
        bool ticked = false;
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem *item = group->child(c);
            const TreeNodeData n = DeviceTreeChecks::nodeOf(item);
            for (const AlarmSubscribeRecord &r : subscribed.value()) {
                // Device, channel number and kind must all agree, since a video channel and an
                // alarm input of one device may share a number. A stored record without a matching
                // item is simply not ticked.
                if (r.PDevice == n.deviceId && r.WayNum == n.channel && r.Type == n.nodeType) {
                    item->setCheckState(0, Qt::Checked);
                    ticked = true;
                    break;
                }
            }
        }
        // The group's own box is brought in line once, after all its children are settled.
        if (ticked)
            DeviceTreeChecks::updateParentCheckState(group);
    }
    // Fills the table in one go from the final ticks, instead of rebuilding it for each channel.
    m_table->slotItemChecked(DeviceTreeChecks::checkedNodes(tree));
}

// Asks only when at least one listed channel has nothing stored; undone subscriptions do not
// count. Only an explicit Yes allows leaving.
bool AlarmSubscribeUI::mayLeave()
{
    const int unsubscribed = m_table->unsubscribedCount();
    if (unsubscribed == 0)
        return true;
    // A box closed without a button stays on the page.
    return ZMessageBox::showMessage(tr("%1 listed channel(s) have no subscription yet and will not be listed "
                                       "again after a restart.\nLeave them unsubscribed?")
                                        .arg(unsubscribed),
                                    ZMessageBox::Yes | ZMessageBox::No)
           == ZMessageBox::Yes;
}

// Clears the tick of a channel whose subscription was just deleted, so that the tree agrees with
// the table.
void AlarmSubscribeUI::slotChanUnCheck(TreeNodeData data)
{
    m_tree->setChannelChecked(data.deviceId, data.channel, data.nodeType, false);
}
