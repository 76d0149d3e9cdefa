/*
 * Fills the table of local users and runs adding, changing and deleting from it. freshData copies
 * the store's users into m_rows and appends one table row for each in the same order, so the row
 * numbers in the base class's modify and delete signals index m_rows. Adding and modifying share
 * one modal editor, which receives its record before it opens. Deletion asks m_flow first, and
 * this widget supplies the questions and messages.
 */
#include "UserManagerWidget.h"

#include "AccountSession.h"
#include "AccountStore.h"
#include "RecordText.h"
#include "UserAddWidget.h"
#include "ZMessageBox.h"

#include <QHash>
#include <QPushButton>
#include <QTableWidget>

UserManagerWidget::UserManagerWidget(QWidget *parent, AccountStore &store, AccountSession &session)
    : AccountTablePage(parent, 6), m_store(store), m_session(session), m_flow(store, session)
{
    m_editor = new UserAddWidget(this, store, session);
    m_editor->setModal(true);
    // A cancelled dialog changes nothing here; an accepted one has the table read again from the
    // store.
    connect(m_editor, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            freshData();
    });
    connect(addButton(), &QPushButton::clicked, this, &UserManagerWidget::onClickedAddUser, Qt::QueuedConnection);
    connect(this, &AccountTablePage::modifyRequested, this, &UserManagerWidget::modifySelectRow);
    connect(this, &AccountTablePage::deleteRequested, this, &UserManagerWidget::deleteSelectRow);
    // Comes last because it uses m_editor and, through freshData, does the first fill of the
    // table.
    translateLanguage();
}

void UserManagerWidget::translateLanguage()
{
    setHeaders({tr("UserName"), tr("Role"), tr("Status"), tr("Mark"), tr("Operate"), tr("AddUser")},
               tr("Add User"));
    m_editor->translateLanguage();
    freshData();
}

const UserDBInfo *UserManagerWidget::userAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void UserManagerWidget::freshData()
{
    clearRows();
    m_rows = m_store.users();
    QHash<int, QString> roleNames;
    for (const RoleDBInfo &role : m_store.roles())
        roleNames.insert(role.id, RecordText::of(role.name));
    const QString loggedIn = m_session.userName();
    for (const UserDBInfo &user : m_rows) {
        // Names are compared because the session gives its user by name; the empty test keeps a
        // nameless record from matching an empty session name.
        const QString name = RecordText::of(user.name);
        appendRow({name, roleNames.value(user.role, tr("Unknown")),
                   !name.isEmpty() && name == loggedIn ? tr("online") : tr("offline"), RecordText::of(user.mark)});
    }
}

void UserManagerWidget::openEditor(const UserDBInfo &user)
{
    m_editor->setUser(user);
    m_editor->open();
}

void UserManagerWidget::onClickedAddUser()
{
    openEditor(UserDBInfo());
}

void UserManagerWidget::modifySelectRow(int row)
{
    table()->selectRow(row);
    if (const UserDBInfo *user = userAt(row))
        openEditor(*user);
}

void UserManagerWidget::deleteSelectRow(int row)
{
    table()->selectRow(row);
    const UserDBInfo *found = userAt(row);
    if (!found)
        return;
    // userAt points into m_rows, which freshData replaces, so a copy is kept for the time the
    // message boxes are open.
    const UserDBInfo user = *found;
    switch (m_flow.checkDelete(user)) {
    case UserEditFlow::SystemManager:
        ZMessageBox::showMessage(tr("System manager can't delete!"), ZMessageBox::Ok);
        return;
    case UserEditFlow::LoggedInUser:
        ZMessageBox::showMessage(tr("You can't delete the account you are logged in with!"), ZMessageBox::Ok);
        return;
    case UserEditFlow::LeavesNoUserManager:
        ZMessageBox::showMessage(tr("At least one user must keep the UserManage right!"), ZMessageBox::Ok);
        return;
    default:
        break;
    }
    if (ZMessageBox::showMessage(tr("To delete this user, really?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (m_flow.remove(user) == UserEditFlow::Deleted)
        ZMessageBox::showMessage(tr("Succeed to delete this user!"), ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(tr("Failed to delete this user!"), ZMessageBox::Ok);
    // Read again after a failure too, so the rows follow what the store now holds.
    freshData();
}
