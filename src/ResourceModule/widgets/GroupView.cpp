/*
 * Shows the group tree and turns button clicks and tree signals into calls on the device directory
 * and one shared group dialog. Adding and double-clicking load the dialog through setGroup and
 * then run it through m_runner, while deleting goes straight to CDevManager after a question. A
 * click on a group is kept in m_selected, which the delete button reads later.
 */
#include "GroupView.h"

#include "CDevManager.h"
#include "DeviceTree.h"
#include "GroupSetWidget.h"
#include "Label.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

GroupView::GroupView(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(170);
    m_title = new Label(tr("Group"), this);
    m_title->setFixedSize(50, 20);
    m_title->setAlignment(Qt::AlignCenter);
    auto *add = new QPushButton(this);
    add->setIcon(QIcon(QStringLiteral(":/resourceManage/add_group")));
    add->setFixedHeight(20);
    add->setToolTip(tr("Add group"));
    auto *del = new QPushButton(this);
    del->setIcon(QIcon(QStringLiteral(":/resourceManage/del_group")));
    del->setFixedHeight(20);
    del->setToolTip(tr("Delete group"));
    m_tree = new DeviceTree(this);
    m_tree->setTreeType(0);
    // Built once without a parent, so no widget frees it and the destructor has to.
    m_dialog = new GroupSetWidget;
    m_dialog->hide();
    m_dialog->setHost(this);
    m_runner = [](GroupSetWidget *d) { d->exec(); };

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 10, 0);
    top->addWidget(m_title);
    top->addStretch();
    top->addWidget(add);
    top->addSpacing(10);
    top->addWidget(del);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    layout->addLayout(top);
    layout->addWidget(m_tree);

    connect(add, &QPushButton::clicked, this, &GroupView::slotBnClickAddGroup);
    connect(del, &QPushButton::clicked, this, &GroupView::slotBnCLickDelGroup);
    connect(m_tree, &DeviceTree::signalItemSeleted, this, &GroupView::slotTreeSelect);
    connect(m_tree, &DeviceTree::signalLeftDoubleClick, this, &GroupView::slotTreeDBClick);
}

GroupView::~GroupView()
{
    delete m_dialog;
}

void GroupView::slotBnClickAddGroup()
{
    // The id is drawn before the dialog opens, so the dialog knows the new group's number from the
    // start.
    const int id = CDevManager::instance()->newGroupId();
    m_dialog->setGroup(1, id);
    m_runner(m_dialog);
}

void GroupView::slotBnCLickDelGroup()
{
    // 0 stands until a first group is clicked; there is nothing to delete then, so no question is
    // asked.
    if (m_selected == 0)
        return;
    if (ZMessageBox::showMessage(tr("Delete group, really?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return;
    CDevManager::instance()->deleteGroup(m_selected);
}

void GroupView::slotTreeSelect(TreeNodeData node)
{
    // A click on another kind of node leaves the last chosen group in m_selected.
    if (node.nodeType != TreeNodeData::Group)
        return;
    m_selected = node.groupId;
    emit signalSelectGroup(m_selected);
}

void GroupView::slotTreeDBClick(TreeNodeData node)
{
    if (node.nodeType != TreeNodeData::Group)
        return;
    // The id comes from the node itself, and m_selected is left alone.
    m_dialog->setGroup(2, node.groupId);
    m_runner(m_dialog);
}

void GroupView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect tree = m_tree->geometry();
    p.fillRect(QRect(m_title->x(), tree.y(), tree.width(), tree.height()), QColor(237, 240, 247));
    p.setPen(QColor(199, 211, 223));
    p.drawLine(tree.right(), 35, tree.right(), tree.height());
}
