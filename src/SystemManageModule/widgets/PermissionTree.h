#ifndef PERMISSIONTREE_H
#define PERMISSIONTREE_H

#include <QTreeWidget>

// The menu rights of a user or a role as a check-box tree under one root.
// In a user's editor (mode 1) the tree accepts no check before a role is
// chosen and none beyond the role's rights; in a role's editor (mode 2)
// every check is accepted.
class PermissionTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum Mode { UserMode = 1, RoleMode = 2 };

    PermissionTree(QWidget *parent, int mode);

    // The word of the checked rights (the root itself does not count).
    void getRights(int *word) const;
    int rights() const;
    void setRights(int word);
    // The chosen role's word; 0 while no role is chosen.
    void setRoleRight(int word) { m_roleRight = word; }
    int roleRight() const { return m_roleRight; }
    int mode() const { return m_mode; }
    void unselectAll();
    void updateParentCheckState(QTreeWidgetItem *item);

    QTreeWidgetItem *root() const { return m_root; }
    // The item of a menu right value, null when the tree has none.
    QTreeWidgetItem *itemOf(int value) const;

signals:
    // Reserved for rights per channel: no item of this tree emits them.
    void showMoreChanTree(int nodetype);
    void showMenuRightMessage(int nodetype);

public slots:
    // Runs after the click has toggled the item's box.
    void onClickedItem(QTreeWidgetItem *item, int column);
    void onDoubleClickedItem(QTreeWidgetItem *item, int column);

private:
    void refuse(QTreeWidgetItem *item, const QString &message);
    void setChildren(QTreeWidgetItem *item, Qt::CheckState state);

    const int m_mode;
    int m_roleRight = 0;
    QTreeWidgetItem *m_root = nullptr;
    QList<QTreeWidgetItem *> m_menuItems;
};

#endif
