#pragma once

#include <QTableWidget>

// The channels of the selected group: index, device, name.
class GroupManageTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit GroupManageTable(QWidget *parent = nullptr);
    void showGroup(int groupId);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
