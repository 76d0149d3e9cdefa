/*
 * Builds a page from a tree and a table and keeps their ticks in step: a tick in the tree goes to
 * the table, and a channel deleted in the table is unticked in the tree. The store is only passed
 * on to the table.
 */
#include "AlarmSubscribeUI.h"

#include "AlarmSubscribeTable.h"
#include "CSearchTree.h"

#include <QHBoxLayout>

namespace {

// Groups with their video channels and alarm inputs.
const int ChannelsAndInputsTree = 5;

} // namespace

AlarmSubscribeUI::AlarmSubscribeUI(AlarmSubscribeManage *store, bool smartEnabled, QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    setStyleSheet(QStringLiteral("background-color:#EDF0F7"));
    m_tree = new CSearchTree(this);
    m_tree->setFixedWidth(200);
    m_tree->setCheckOptions(true, false);
    m_tree->setTreeType(ChannelsAndInputsTree);
    m_table = new AlarmSubscribeTable(store, smartEnabled, this);
    m_layout->setSpacing(1);
    m_layout->addWidget(m_tree);
    // Stretch 1 gives the table the width left beside the fixed 200 pixels of the tree.
    m_layout->addWidget(m_table, 1);
    connect(m_tree, &CSearchTree::signalItemChecked, m_table, &AlarmSubscribeTable::slotItemChecked);
    connect(m_table, &AlarmSubscribeTable::signalDeleteChan, this, &AlarmSubscribeUI::slotChanUnCheck);
}

void AlarmSubscribeUI::slotChanUnCheck(TreeNodeData data)
{
    m_tree->setChannelChecked(data.deviceId, data.channel, data.nodeType, false);
}
