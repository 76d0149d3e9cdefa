#ifndef ROLEMANAGERWIDGET_H
#define ROLEMANAGERWIDGET_H

#include "AccountTablePage.h"
#include "RoleEditFlow.h"
#include "UserDBInfo.h"

#include <QVector>

class AccountSession;
class AccountStore;
class RoleAddWidget;

// The "Role" tab: every role with its mark, and modify and delete.
class RoleManagerWidget : public AccountTablePage
{
    Q_OBJECT
public:
    RoleManagerWidget(QWidget *parent, AccountStore &store, AccountSession &session);

    RoleAddWidget *editor() const { return m_editor; }
    const RoleDBInfo *roleAt(int row) const;

signals:
    // A role was modified or deleted: the users' role names and rights may differ.
    void signalIsChange();

public slots:
    void refreshRoles();
    void onClickedAddRole();
    void modifySelectRow(int row);
    void deleteSelectRow(int row);
    void translateLanguage();

private:
    AccountStore &m_store;
    RoleEditFlow m_flow;
    RoleAddWidget *m_editor = nullptr;
    QVector<RoleDBInfo> m_rows;
    bool m_modifying = false;
};

#endif
