#pragma once

#include <QWidget>

class GroupManageTable;

// Right side of the groups tab: the selected group's channels.
class ResourceInGroup : public QWidget
{
    Q_OBJECT
public:
    explicit ResourceInGroup(QWidget *parent = nullptr);
    GroupManageTable *table() const { return m_table; }

public slots:
    void slotSelectGroupId(int groupId);

private:
    GroupManageTable *m_table = nullptr;
};
