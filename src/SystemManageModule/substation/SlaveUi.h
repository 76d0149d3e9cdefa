#pragma once

#include "DetachableFrame.h"

class QPushButton;
class SlaveManage;
class SlaveTable;
class ZTabTitle;

// The sub-station page: the table of sub-stations with "Add" (the wizard)
// and "Delete" (the checked rows, after one question). Embedded in the main
// window or detached with its own title bar; it carries its page contract.
class SlaveUi : public DetachableFrame
{
    Q_OBJECT
public:
    explicit SlaveUi(SlaveManage *manager, QWidget *parent = nullptr);

    SlaveTable *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    // Sets the texts again after a language change.
    void translateLanguage();

public slots:
    void onAddClicked();
    void onDeleteClicked();

private:
    SlaveManage *m_manager;
    ZTabTitle *m_tabs = nullptr;
    SlaveTable *m_table = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
};
