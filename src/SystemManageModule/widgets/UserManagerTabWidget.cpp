/*
 * Builds the page that holds the user and role tables as tabs and keeps them in step. It shares
 * ownership of the store and the session, while the two tables only refer to them, which fixes the
 * order of construction and destruction. A change signalled by the role table refills the user
 * table, and showing the page refills both.
 */
#include "UserManagerTabWidget.h"

#include "AccountSession.h"
#include "AccountStore.h"
#include "RoleManagerWidget.h"
#include "TabWidget.h"
#include "UserManagerWidget.h"

#include <QVBoxLayout>

UserManagerTabWidget::UserManagerTabWidget(QWidget *parent, const AlarmBarFactory &alarmBar,
                                           std::shared_ptr<AccountStore> store,
                                           std::shared_ptr<AccountSession> session)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-user"), 130)
    , m_store(std::move(store))
    , m_session(std::move(session))
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(3, 3, 3, 0);
    m_tabs = new TabWidget(content);
    // The store and the session are dereferenced here, so neither pointer may be null.
    m_users = new UserManagerWidget(m_tabs, *m_store, *m_session);
    m_roles = new RoleManagerWidget(m_tabs, *m_store, *m_session);
    m_tabs->addTab(m_users, tr("User"));
    m_tabs->addTab(m_roles, tr("Role"));
    inner->addWidget(m_tabs);
    column->addLayout(inner);
    // Both an empty factory and one that returns null leave the page without an alarm bar.
    if (alarmBar)
        m_alarmBar = alarmBar(content);
    if (m_alarmBar)
        column->addWidget(m_alarmBar);
    setContent(content);
    setPainting(Painting::bandOnly());

    // A changed or deleted role changes its users' role names and rights.
    connect(m_roles, &RoleManagerWidget::signalIsChange, m_users, &UserManagerWidget::freshData);
    translateLanguage();
}

// Members are destroyed before the QWidget base deletes its children. Without the explicit delete
// the tables could outlive the store and the session they refer to.
UserManagerTabWidget::~UserManagerTabWidget()
{
    // The pages hold references to the store and the session.
    delete m_tabs;
    m_tabs = nullptr;
}

void UserManagerTabWidget::translateLanguage()
{
    setTitleText(tr("User Manage"));
    m_users->translateLanguage();
    m_roles->translateLanguage();
}

void UserManagerTabWidget::pageShown()
{
    m_users->freshData();
    m_roles->refreshRoles();
}
