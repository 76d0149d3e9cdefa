#ifndef USERMANAGERWIDGET_H
#define USERMANAGERWIDGET_H

#include "AccountTablePage.h"
#include "UserDBInfo.h"
#include "UserEditFlow.h"

#include <QVector>

class AccountSession;
class AccountStore;
class UserAddWidget;

// The "User" tab: every local user with its role, whether it is the one
// logged in, its mark, and modify and delete.
class UserManagerWidget : public AccountTablePage
{
    Q_OBJECT
public:
    UserManagerWidget(QWidget *parent, AccountStore &store, AccountSession &session);

    UserAddWidget *editor() const { return m_editor; }
    // The record shown in a row; null outside the table.
    const UserDBInfo *userAt(int row) const;

public slots:
    void freshData();
    void onClickedAddUser();
    void modifySelectRow(int row);
    void deleteSelectRow(int row);
    void translateLanguage();

private:
    void openEditor(const UserDBInfo &user);

    AccountStore &m_store;
    AccountSession &m_session;
    UserEditFlow m_flow;
    UserAddWidget *m_editor = nullptr;
    QVector<UserDBInfo> m_rows;
};

#endif
