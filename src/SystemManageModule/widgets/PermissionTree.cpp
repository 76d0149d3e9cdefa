/*
 * Shows menu rights as check boxes under one root and turns them into a rights word and back. The
 * check states are the only store of the rights: setRights writes them and rights reads them again
 * on each call. A click arrives after the box has toggled, is judged against the role's word, and
 * is then either undone or passed on, from the root down to its children or from a child up to the
 * root. A user's editor therefore has to supply the role's word through setRoleRight before clicks
 * can succeed.
 */
#include "PermissionTree.h"

#include "MenuRights.h"
#include "WidgetStyles.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"


PermissionTree::PermissionTree(QWidget *parent, int mode) : QTreeWidget(parent), m_mode(mode)
{
    setFixedWidth(200);
    setColumnCount(1);
    setHeaderLabel(tr("MenuRight"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::NoFocus);
    WidgetTools::SetStyleSheet(this, QStringLiteral(
        "QTreeWidget{color:#343434;border:1px solid #c9c8cd;}"
        "QTreeView::item:hover{border:1px solid #c9c8cd;}"
        "QTreeView::indicator:unchecked{image:url(:/common/checkbox);}"
        "QTreeView::indicator:checked{image:url(:/common/checkbox_checked);}"
        "QTreeView::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}"
        "QTreeView::branch:has-siblings:!adjoins-item{border-image:url(:/deviceTree/vline) 0;}"
        "QTreeView::branch:has-siblings:adjoins-item{border-image:url(:/deviceTree/more) 0;}"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image:url(:/deviceTree/end) 0;}"
        "QTreeView::branch:has-children:closed{border-image:none;image:url(:/deviceTree/closed);}"
        "QTreeView::branch:has-children:open{border-image:none;image:url(:/deviceTree/open);}")
        + WidgetStyles::thinVerticalScrollBar());

    // The root stores no right value, so reading its user data as a number gives 0.
    m_root = new QTreeWidgetItem(this, QStringList(tr("MenuRight")));
    m_root->setFlags(m_root->flags() | Qt::ItemIsUserCheckable);
    m_root->setCheckState(0, Qt::Unchecked);
    for (const MenuRights::Item &right : MenuRights::treeItems()) {
        // Created without a parent and handed to the root in one call below; from then on the tree
        // owns the items, and m_menuItems only points at them.
        auto *item = new QTreeWidgetItem(QStringList(tr(right.name)));
        item->setData(0, Qt::UserRole, right.value);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(0, Qt::Unchecked);
        m_menuItems << item;
    }
    m_root->addChildren(m_menuItems);
    // Queued: the click is judged once the tree has toggled the box.
    connect(this, &QTreeWidget::itemClicked, this, &PermissionTree::onClickedItem, Qt::QueuedConnection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &PermissionTree::onDoubleClickedItem,
            Qt::QueuedConnection);
    // Needs the children in place, as an item without children has nothing to expand.
    expandAll();
}

void PermissionTree::getRights(int *word) const
{
    if (word)
        *word = rights();
}

// Starts at 0 and ORs in the bit of each checked child: boxes with bits 1 and 4 checked give 5.
// The root is not read, so a partly checked root changes nothing.
int PermissionTree::rights() const
{
    int word = 0;
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem *item = m_root->child(i);
        if (item->checkState(0) == Qt::Checked)
            word |= MenuRights::bitOf(item->data(0, Qt::UserRole).toInt());
    }
    return word;
}

// Setting states from code emits no itemClicked, so the word is not judged against the role here.
// With items for bits 1, 2 and 4, the word 5 checks the first and third and leaves the root partly
// checked. Bits that no item carries are lost to a later rights().
void PermissionTree::setRights(int word)
{
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem *item = m_root->child(i);
        const int bit = MenuRights::bitOf(item->data(0, Qt::UserRole).toInt());
        if (bit)
            item->setCheckState(0, (word & bit) ? Qt::Checked : Qt::Unchecked);
    }
    // One child is enough, since the call recounts all its siblings.
    if (m_root->childCount() > 0)
        updateParentCheckState(m_root->child(0));
}

// Clears the highlighted rows only; the check marks stay.
void PermissionTree::unselectAll()
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setSelected(false);
}

// Compares the stored right value, not its bit in the word.
QTreeWidgetItem *PermissionTree::itemOf(int value) const
{
    for (QTreeWidgetItem *item : m_menuItems) {
        if (item->data(0, Qt::UserRole).toInt() == value)
            return item;
    }
    return nullptr;
}

// Derives the parent's box from its children: of three, none checked gives unchecked, one or two
// give partly checked, three give checked. Does nothing for null or for the root, which has no
// parent.
void PermissionTree::updateParentCheckState(QTreeWidgetItem *item)
{
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (!parent || !(parent->flags() & Qt::ItemIsUserCheckable))
        return;
    int checked = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->checkState(0) == Qt::Checked)
            ++checked;
    }
    if (checked == 0)
        parent->setCheckState(0, Qt::Unchecked);
    else if (checked == parent->childCount())
        parent->setCheckState(0, Qt::Checked);
    else
        parent->setCheckState(0, Qt::PartiallyChecked);
}

// Takes the check back and settles the parent's box before the message appears. For the root only
// its own box is cleared.
void PermissionTree::refuse(QTreeWidgetItem *item, const QString &message)
{
    item->setCheckState(0, Qt::Unchecked);
    updateParentCheckState(item);
    ZMessageBox::showMessage(message, ZMessageBox::Ok);
}

// These changes emit no itemClicked, so the children are not judged singly; checkAll has judged
// the root's check beforehand.
void PermissionTree::setChildren(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, state);
}

void PermissionTree::onClickedItem(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    const bool bounded = m_mode == UserMode;
    if (MenuRights::click(bounded, m_roleRight) == MenuRights::NeedsRole) {
        refuse(item, tr("please select a role!"));
        return;
    }
    setCurrentItem(item);
    if (!(item->flags() & Qt::ItemIsUserCheckable))
        return;
    const Qt::CheckState state = item->checkState(0);
    // A click beside the box leaves a partly checked root as it was. Passing that state on would
    // overwrite every child's own mark.
    if (state == Qt::PartiallyChecked)
        return;
    // Only a check can exceed the role's rights, so an uncheck skips this test. An item with a
    // parent is judged by its own value, the root for all rights at once.
    if (state == Qt::Checked) {
        const MenuRights::Check check = item->parent()
            ? MenuRights::checkItem(bounded, m_roleRight, item->data(0, Qt::UserRole).toInt())
            : MenuRights::checkAll(bounded, m_roleRight);
        if (check != MenuRights::Accepted) {
            refuse(item, tr("user's rights can't greater than the role's!"));
            return;
        }
    }
    if (item->childCount() > 0)
        setChildren(item, state);
    else
        updateParentCheckState(item);
}

void PermissionTree::onDoubleClickedItem(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    // Values 1 to 3 emit the signal, 4 does not, and the root reads as 0 and stays silent.
    const int value = item->data(0, Qt::UserRole).toInt();
    if (value >= 1 && value <= 3)
        emit showMoreChanTree(value);
}
