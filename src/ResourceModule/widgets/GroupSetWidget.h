/*
 * Keeps the mode and group id of the current run beside the name field, search tree and channel
 * table of the form. GroupView sets both through setGroup before it runs the dialog, so one dialog
 * object serves adding and changing.
 */
#pragma once

#include "ShadowPop.h"

class CSearchTree;
class ChannelTableManageWidget;
class QLineEdit;
class QPushButton;

// The "Group Set" dialog: adds a channel group (mode 1) or changes one (mode 2).
class GroupSetWidget : public ShadowPop
{
    Q_OBJECT
public:
    explicit GroupSetWidget(QWidget *parent = nullptr);

    // With mode 1 GroupView passes a new id from CDevManager, with mode 2 the id of the
    // double-clicked group.
    void setGroup(int mode, int groupId);
    int mode() const { return m_mode; }
    int groupId() const { return m_groupId; }
    QLineEdit *nameEdit() const { return m_name; }
    ChannelTableManageWidget *channelTable() const { return m_table; }
    CSearchTree *searchTree() const { return m_tree; }

public slots:
    void okSlot();
    void cancelSlot();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void reset();

    int m_mode = 1;
    int m_groupId = 0;
    QLineEdit *m_name = nullptr;
    CSearchTree *m_tree = nullptr;
    ChannelTableManageWidget *m_table = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_pressed = false;
    QPoint m_pressPos;
    QPoint m_pressGlobal;
};
