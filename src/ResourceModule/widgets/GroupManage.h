/*
 * Joins the two panes of the group tab; the pointers it hands out remain owned by this widget as
 * their parent.
 */
#pragma once

#include <QWidget>

class GroupView;
class ResourceInGroup;

// The "Group Manage" tab.
class GroupManage : public QWidget
{
    Q_OBJECT
public:
    explicit GroupManage(QWidget *parent = nullptr);
    GroupView *groupView() const { return m_view; }
    ResourceInGroup *resourceInGroup() const { return m_resources; }

private:
    GroupView *m_view = nullptr;
    ResourceInGroup *m_resources = nullptr;
};
