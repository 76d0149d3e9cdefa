/*
 * Runs three sub-pages, each a channel tree beside the table of its picks. A tick in a tree goes
 * through treeItemCheckedSlot to onTreeChecked, which limits the channels and hands them to the
 * matching table; a change in a table comes back through tableAddDelSlot and sets or clears the
 * tick. The same index picks tree, table and step, so the three orders must agree. When a plan is
 * being modified, the tables load their stored channels first and the trees are ticked to match.
 */
#include "LinkageSetWidget.h"

#include "CSearchTree.h"
#include "ChannelPickRules.h"
#include "EventPlanManage.h"
#include "LinkageSetTableWidget.h"
#include "PlanNavigationWidget.h"
#include "PushChannelTable.h"
#include "TopStep.h"
#include "WizardChannels.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const int VideoChannelTree = 3;

} // namespace

LinkageSetWidget::LinkageSetWidget(EventPlanManage *plans, QWidget *parent)
    : QWidget(parent), m_plans(plans)
{
    m_steps = new TopStep(this);
    m_cancel = PlanNavigationWidget::stepButton(tr("Cancel"), this);
    m_previous = PlanNavigationWidget::stepButton(tr("Previous"), this);
    m_next = PlanNavigationWidget::stepButton(tr("Next"), this);
    m_treeStack = new QStackedWidget(this);
    m_tableStack = new QStackedWidget(this);
    m_treeStack->setFixedWidth(200);
    // Created without a parent; the stack takes ownership when addWidget is called below.
    m_linkTable = new LinkageSetTableWidget(plans);
    m_slaveTable = new PushChannelTable(PushChannelTable::SubStations, plans);
    m_tvTable = new PushChannelTable(PushChannelTable::TvWalls, plans);
    // In the order of LinkPage, SlavePage and TvWallPage, because these constants index m_trees
    // while switchPage uses the stack position.
    QWidget *tables[SubPageCount] = {m_linkTable, m_slaveTable, m_tvTable};
    for (int i = 0; i < SubPageCount; ++i) {
        m_trees[i] = new CSearchTree;
        m_trees[i]->setCheckOptions(true, true);
        m_trees[i]->setTreeType(VideoChannelTree);
        m_trees[i]->setFixedWidth(200);
        m_treeStack->addWidget(m_trees[i]);
        m_tableStack->addWidget(tables[i]);
    }
    m_steps->setSteps({tr("Link Channel"), tr("Push Slave"), tr("LinkTvwall")});
    m_steps->setFixedHeight(60);

    auto *content = new QHBoxLayout;
    content->setSpacing(0);
    content->addWidget(m_treeStack);
    content->addWidget(m_tableStack, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 10, 0, 0);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(10);
    main->setContentsMargins(20, 10, 20, 15);
    main->addWidget(m_steps);
    main->addLayout(content, 1);
    main->addLayout(buttons);

    // Queued, so the slot runs from the event loop after the button has finished its click; what
    // follows, such as a question or a page change, does not run inside the button's event
    // handling.
    connect(m_cancel, &QPushButton::clicked, this, &LinkageSetWidget::cancelSlot, Qt::QueuedConnection);
    connect(m_next, &QPushButton::clicked, this, &LinkageSetWidget::nextStepSlot, Qt::QueuedConnection);
    connect(m_previous, &QPushButton::clicked, this, &LinkageSetWidget::preStepSlot, Qt::QueuedConnection);
    connect(m_steps, &TopStep::click, this, &LinkageSetWidget::switchPage);
    for (CSearchTree *t : m_trees)
        connect(t, &CSearchTree::signalItemChecked, this, &LinkageSetWidget::treeItemCheckedSlot);
    connect(m_linkTable, &LinkageSetTableWidget::signalAddDelete, this, &LinkageSetWidget::tableAddDelSlot);
    connect(m_slaveTable, &PushChannelTable::signalAddDelete, this, &LinkageSetWidget::tableAddDelSlot);
    connect(m_tvTable, &PushChannelTable::signalAddDelete, this, &LinkageSetWidget::tableAddDelSlot);

    if (m_plans->editMode() == EventPlanManage::EditModifying) {
        tickStored(LinkPage, m_linkTable->loadFromEditState());
        tickStored(SlavePage, m_slaveTable->loadFromEditState());
        tickStored(TvWallPage, m_tvTable->loadFromEditState());
    }
}

void LinkageSetWidget::tickStored(int subPage, const QList<int> &keys)
{
    for (int key : keys)
        WizardChannels::setChecked(m_trees[subPage], key, true);
}

void LinkageSetWidget::switchPage(int index)
{
    if (index < 0 || index >= SubPageCount)
        return;
    m_treeStack->setCurrentIndex(index);
    m_tableStack->setCurrentIndex(index);
}

// The list passed in is ignored. sender() tells which tree reported, so a plain call outside a
// signal matches no tree, and onTreeChecked reads the ticks from the tree itself.
void LinkageSetWidget::treeItemCheckedSlot(QList<TreeNodeData>)
{
    for (int i = 0; i < SubPageCount; ++i)
        if (sender() == m_trees[i])
            onTreeChecked(i);
}

void LinkageSetWidget::onTreeChecked(int subPage)
{
    CSearchTree *tree = m_trees[subPage];
    int leftOut = 0;
    const ChannelPickRules::Pick pick = ChannelPickRules::pick(WizardChannels::checkedNameable(tree, &leftOut), MaxChannels);
    if (leftOut > 0)
        ZMessageBox::showMessage(ChannelPickRules::leftOutText(leftOut), ZMessageBox::Ok);
    if (!pick.overflow.isEmpty()) {
        ZMessageBox::showMessage(tr("More than 16!"), ZMessageBox::Ok);
        // The pick was taken before any tick is cleared, so the table below gets pick.kept
        // whatever the unticking sets off in the tree.
        for (const TreeNodeData &n : pick.overflow)
            WizardChannels::setChecked(tree, WizardChannels::keyOf(n), false);
    }
    if (subPage == LinkPage)
        m_linkTable->setChannels(pick.kept);
    else if (subPage == SlavePage)
        m_slaveTable->setChannels(pick.kept);
    else
        m_tvTable->setChannels(pick.kept);
}

void LinkageSetWidget::tableAddDelSlot(int i, int mode)
{
    // The link page is the fallback; for the other two tables the sender decides. A mode of 0
    // clears the tick of key i, other values set it.
    CSearchTree *tree = m_trees[LinkPage];
    if (sender() == m_slaveTable)
        tree = m_trees[SlavePage];
    else if (sender() == m_tvTable)
        tree = m_trees[TvWallPage];
    WizardChannels::setChecked(tree, i, mode != 0);
}

void LinkageSetWidget::closeDialogs()
{
    m_slaveTable->closeDialogs();
    m_tvTable->closeDialogs();
}

void LinkageSetWidget::cancelSlot()
{
    // If askCancel returns false, nothing is emitted and the page stays.
    if (PlanNavigationWidget::askCancel())
        emit cancel();
}

void LinkageSetWidget::nextStepSlot()
{
    // Written before nextStep, so a receiver already finds the links in the edit state. The two
    // push tables are not written here.
    m_linkTable->commitLinkChannels();
    emit nextStep();
}

void LinkageSetWidget::preStepSlot()
{
    emit preStep();
}

void LinkageSetWidget::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(rect(), Qt::white);
    QWidget::paintEvent(event);
}
