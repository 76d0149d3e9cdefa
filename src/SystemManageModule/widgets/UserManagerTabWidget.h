#ifndef USERMANAGERTABWIDGET_H
#define USERMANAGERTABWIDGET_H

#include "DetachableFrame.h"

#include <functional>
#include <memory>

class AccountSession;
class AccountStore;
class RoleManagerWidget;
class TabWidget;
class UserManagerWidget;

// "User Manage": the "User" and "Role" tabs above the alarm bar, as a page
// of the main window or a window of its own.
class UserManagerTabWidget : public DetachableFrame
{
    Q_OBJECT
public:
    using AlarmBarFactory = std::function<QWidget *(QWidget *parent)>;

    UserManagerTabWidget(QWidget *parent, const AlarmBarFactory &alarmBar, std::shared_ptr<AccountStore> store,
                         std::shared_ptr<AccountSession> session);
    ~UserManagerTabWidget() override;

    // Both tables read the store again whenever the page comes forward.
    void pageShown() override;

    TabWidget *tabs() const { return m_tabs; }
    UserManagerWidget *userPage() const { return m_users; }
    RoleManagerWidget *rolePage() const { return m_roles; }
    QWidget *alarmBar() const { return m_alarmBar; }

public slots:
    void translateLanguage();

private:
    std::shared_ptr<AccountStore> m_store;
    std::shared_ptr<AccountSession> m_session;
    TabWidget *m_tabs = nullptr;
    UserManagerWidget *m_users = nullptr;
    RoleManagerWidget *m_roles = nullptr;
    QWidget *m_alarmBar = nullptr;
};

#endif
