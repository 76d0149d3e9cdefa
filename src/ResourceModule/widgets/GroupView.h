#pragma once

#include "TreeNodeData.h"

#include <QWidget>

#include <functional>

class DeviceTree;
class GroupSetWidget;
class Label;

// Left side of the groups tab: the group tree with add and delete buttons.
class GroupView : public QWidget
{
    Q_OBJECT
public:
    explicit GroupView(QWidget *parent = nullptr);
    ~GroupView() override;

    int selectedGroupId() const { return m_selected; }
    GroupSetWidget *dialog() const { return m_dialog; }
    DeviceTree *tree() const { return m_tree; }

    // Runs the dialog modally; tests replace it.
    using ModalRunner = std::function<void(GroupSetWidget *)>;
    void setModalRunner(ModalRunner runner) { m_runner = std::move(runner); }

signals:
    void signalSelectGroup(int groupId);

public slots:
    void slotBnClickAddGroup();
    void slotBnCLickDelGroup();
    void slotTreeSelect(TreeNodeData node);
    void slotTreeDBClick(TreeNodeData node);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_selected = 0;
    Label *m_title = nullptr;
    DeviceTree *m_tree = nullptr;
    GroupSetWidget *m_dialog = nullptr;
    ModalRunner m_runner;
};
