/*
 * Shows the stored organisations as a tree and lets a right-click add or delete them. refresh
 * reads the list into m_orgs and builds the items from the top level down, each carrying a key
 * made of its parent's id and its own. Additions go to the store first and then to m_orgs and the
 * tree, while a deletion rebuilds everything. Names come from a dialog that does not block, so its
 * answer arrives later through a signal.
 */
#include "OrgTree.h"

#include "OrgKey.h"
#include "Popwindow.h"
#include "SqlVisitorDatabase.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>

OrgTree::OrgTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setFixedWidth(180);
    setHeaderHidden(true);
    setColumnCount(1);
    setStyleSheet(QStringLiteral(
        "QTreeWidget{background:#edf1f7;color:black;border:1px solid #c7d5e0;}"
        "QTreeView::branch:has-siblings:!adjoins-item{border-image:url(:/deviceTree/vline) 0;}"
        "QTreeView::branch:has-siblings:adjoins-item{border-image:url(:/deviceTree/more) 0;}"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image:url(:/deviceTree/end) 0;}"
        "QTreeView::branch:has-children:!has-siblings:closed,QTreeView::branch:closed:has-children:has-siblings"
        "{border-image:none;image:url(:/deviceTree/closed);}"
        "QTreeView::branch:open:has-children:!has-siblings,QTreeView::branch:open:has-children:has-siblings"
        "{border-image:none;image:url(:/deviceTree/open);}"
        "QTreeWidget::item:hover{background:rgb(229,229,229);}"
        "QTreeWidget::item:selected{background:rgb(225,255,225);color:black;}"
        "QScrollBar:vertical{width:10px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,60);border-radius:4px;}"
        "QScrollBar::sub-line:vertical{image:url(:/common/up);}"
        "QScrollBar::sub-line:vertical:hover{image:url(:/common/up_hover);}"
        "QScrollBar::add-line:vertical{image:url(:/common/down);}"
        "QScrollBar::add-line:vertical:hover{image:url(:/common/down_hover);}"));
    refresh();
}

// Takes the organisation's own id out of the item's key. A null item gives 0, the value that also
// stands for "no parent".
int OrgTree::orgIdOf(const QTreeWidgetItem *item)
{
    return item ? OrgKey::orgId(item->data(0, Qt::UserRole).toString()) : 0;
}

// The item belongs to nobody until the caller adds it to the tree or to a parent item.
QTreeWidgetItem *OrgTree::makeItem(const OrgInfo &org)
{
    auto *item = new QTreeWidgetItem(QStringList{org.name});
    item->setData(0, Qt::UserRole, OrgKey::make(org.parentId, org.orgId));
    return item;
}

// clear deletes every item, so pointers to items held from before are dead afterwards; keep
// organisation ids across a refresh instead.
void OrgTree::refresh()
{
    clear();
    m_orgs.clear();
    SqlVisitorDatabase::instance()->queryOrgs(m_orgs);
    for (const OrgInfo &org : qAsConst(m_orgs)) {
        // Only parent 0 starts a branch. The rest are reached through their parents, so an
        // organisation whose parent is not in the list does not appear.
        if (org.parentId != 0)
            continue;
        QTreeWidgetItem *item = makeItem(org);
        addTopLevelItem(item);
        addChildItems(item, {});
    }
}

// Searches the whole list for children of this item and repeats that for each one found. The set
// is passed by value, so a branch knows only the path above it and siblings do not block each
// other.
void OrgTree::addChildItems(QTreeWidgetItem *item, QSet<int> ancestors)
{
    const int id = orgIdOf(item);
    // A corrupt store may link an organisation below itself: shown once.
    ancestors.insert(id);
    for (const OrgInfo &org : qAsConst(m_orgs)) {
        if (org.parentId != id || ancestors.contains(org.orgId))
            continue;
        QTreeWidgetItem *child = makeItem(org);
        item->addChild(child);
        addChildItems(child, ancestors);
    }
}

QTreeWidgetItem *OrgTree::itemOfOrg(int orgId) const
{
    // The iterator takes only a non-const tree, hence the cast; nothing is changed here.
    for (QTreeWidgetItemIterator it(const_cast<OrgTree *>(this)); *it; ++it) {
        if (orgIdOf(*it) == orgId)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *OrgTree::addTopOrg(const QString &name)
{
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    const int orgId = store->getNextOrgId();
    if (store->addOrg(name, orgId, 0) != 0) {
        ZMessageBox::showMessage(tr("The group could not be stored!"), ZMessageBox::Ok);
        return nullptr;
    }
    // The list is kept in step with the store, so the new item needs no full refresh and the open
    // branches stay open.
    m_orgs.append(OrgInfo(orgId, 0, name));
    QTreeWidgetItem *item = makeItem(m_orgs.last());
    addTopLevelItem(item);
    return item;
}

// The parent must be found twice: in a fresh list from the store, as m_orgs may be out of date,
// and in the tree, which supplies the item to hang the child on.
QTreeWidgetItem *OrgTree::addChildOrg(int parentOrgId, const QString &name)
{
    SqlVisitorDatabase *store = SqlVisitorDatabase::instance();
    QList<OrgInfo> orgs;
    store->queryOrgs(orgs);
    const bool parentExists = std::any_of(orgs.cbegin(), orgs.cend(),
                                          [parentOrgId](const OrgInfo &o) { return o.orgId == parentOrgId; });
    QTreeWidgetItem *parent = itemOfOrg(parentOrgId);
    // The group was deleted while its name dialog was open: nothing to add to.
    if (!parentExists || !parent)
        return nullptr;
    const int orgId = store->getNextOrgId();
    if (store->addOrg(name, orgId, parentOrgId) != 0) {
        ZMessageBox::showMessage(tr("The group could not be stored!"), ZMessageBox::Ok);
        return nullptr;
    }
    m_orgs.append(OrgInfo(orgId, parentOrgId, name));
    QTreeWidgetItem *item = makeItem(m_orgs.last());
    parent->addChild(item);
    return item;
}

// The id is taken before the question is asked and the item is not used after it. On success
// refresh has deleted the item, so the caller must not touch it again.
bool OrgTree::deleteOrg(QTreeWidgetItem *item)
{
    const int orgId = orgIdOf(item);
    // Id 0 marks the top level and is no organisation that could be deleted.
    if (!item || orgId == 0)
        return false;
    if (ZMessageBox::showMessage(tr("Delete?"), ZMessageBox::Yes | ZMessageBox::No) != ZMessageBox::Yes)
        return false;
    if (SqlVisitorDatabase::instance()->deleteOrg(orgId) != 0) {
        ZMessageBox::showMessage(tr("The group could not be deleted!"), ZMessageBox::Ok);
        return false;
    }
    refresh();
    return true;
}

Popwindow *OrgTree::lastNameDialog() const
{
    return m_lastDialog;
}

// Returns as soon as the dialog is on screen; the caller connects signalName to receive the name.
Popwindow *OrgTree::openNameDialog(const QPoint &at)
{
    // In front of the window the tree lies in, and gone with it.
    auto *dialog = new Popwindow(this);
    // By the click, on its other side where the screen's edge would cut off
    // OK and Cancel.
    WidgetTools::MoveBesideCursor(dialog, at, WidgetTools::ClickGap, this);
    dialog->show();
    // A QPointer, so it turns null by itself when the dialog is destroyed.
    m_lastDialog = dialog;
    return dialog;
}

// A right-click on empty space offers a new top-level group, one on an organisation offers a child
// or deletion. Apart from a chosen deletion, every press goes on to the base class, which handles
// selection.
void OrgTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        QTreeWidgetItem *item = itemAt(event->pos());
        const QPoint at = event->globalPos();
        QMenu menu(this);
        if (!item) {
            QAction *add = menu.addAction(tr("Add Group"));
            if (menu.exec(at) == add) {
                Popwindow *dialog = openNameDialog(at);
                // The tree is the connection's context, so the name is not delivered once the tree
                // is gone.
                connect(dialog, &Popwindow::signalName, this, [this](const QString &name) { addTopOrg(name); });
            }
        } else if (OrgKey::kind(item->data(0, Qt::UserRole).toString()) == OrgKey::OrgKind) {
            QAction *addChild = menu.addAction(tr("Add Child Group"));
            QAction *remove = menu.addAction(tr("Del Group"));
            const QAction *chosen = menu.exec(at);
            if (chosen == addChild) {
                // Tied to the organisation, not to the item: a rebuild
                // meanwhile replaces the items.
                const int parentOrgId = orgIdOf(item);
                Popwindow *dialog = openNameDialog(at);
                connect(dialog, &Popwindow::signalName, this,
                        [this, parentOrgId](const QString &name) { addChildOrg(parentOrgId, name); });
            } else if (chosen == remove) {
                deleteOrg(item);
                // The items were rebuilt: the press must not reach the old one.
                return;
            }
        }
    }
    QTreeWidget::mousePressEvent(event);
}
