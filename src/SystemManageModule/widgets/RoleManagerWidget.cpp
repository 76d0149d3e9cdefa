/*
 * Lists the roles of the store and starts adding, modifying and deleting them. refreshRoles fills
 * the table and m_rows together in the same order, so a row number is valid for both. Adding and
 * modifying share one editor, whose finished signal brings the result back, while deletion goes
 * straight through m_flow. signalIsChange tells listeners that data depending on roles may be
 * stale.
 */
#include "RoleManagerWidget.h"

#include "AccountStore.h"
#include "RecordText.h"
#include "RoleAddWidget.h"
#include "ZMessageBox.h"

#include <QPushButton>
#include <QTableWidget>

RoleManagerWidget::RoleManagerWidget(QWidget *parent, AccountStore &store, AccountSession &session)
    : AccountTablePage(parent, 4), m_store(store), m_flow(store, session)
{
    m_editor = new RoleAddWidget(this, store, session);
    m_editor->setModal(true);
    // Called for accept and reject alike. m_modifying, set before the editor opens, tells the two
    // uses apart: an added role refreshes this table but emits no signal.
    connect(m_editor, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            refreshRoles();
        // A cancelled modification refills the users too.
        if (m_modifying)
            emit signalIsChange();
        m_modifying = false;
    });
    connect(addButton(), &QPushButton::clicked, this, &RoleManagerWidget::onClickedAddRole, Qt::QueuedConnection);
    connect(this, &AccountTablePage::modifyRequested, this, &RoleManagerWidget::modifySelectRow);
    connect(this, &AccountTablePage::deleteRequested, this, &RoleManagerWidget::deleteSelectRow);
    // Also fills the table for the first time, and needs m_editor to exist.
    translateLanguage();
}

void RoleManagerWidget::translateLanguage()
{
    setHeaders({tr("RoleName"), tr("Mark"), tr("Operate"), tr("AddRole")}, tr("Add Role"));
    m_editor->translateLanguage();
    refreshRoles();
}

// With three rows, 0 to 2 give a record, -1 and 3 give null. The pointer leads into m_rows and
// must not be kept across refreshRoles.
const RoleDBInfo *RoleManagerWidget::roleAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

void RoleManagerWidget::refreshRoles()
{
    clearRows();
    m_rows = m_store.roles();
    for (const RoleDBInfo &role : m_rows)
        appendRow({RecordText::of(role.name), RecordText::of(role.mark)});
}

void RoleManagerWidget::onClickedAddRole()
{
    m_modifying = false;
    m_editor->setRole(RoleDBInfo());
    // open() returns at once; the result arrives in the finished handler.
    m_editor->open();
}

void RoleManagerWidget::modifySelectRow(int row)
{
    table()->selectRow(row);
    const RoleDBInfo *role = roleAt(row);
    if (!role)
        return;
    // Set before opening, because the finished handler reads it and then resets it.
    m_modifying = true;
    m_editor->setRole(*role);
    m_editor->open();
}

void RoleManagerWidget::deleteSelectRow(int row)
{
    table()->selectRow(row);
    const RoleDBInfo *found = roleAt(row);
    if (!found)
        return;
    // A copy, since a refresh while a message box is open would replace m_rows and leave the
    // pointer dangling.
    const RoleDBInfo role = *found;
    // Checked before the question, so nobody confirms a deletion that is then refused.
    switch (m_flow.checkDelete(role)) {
    case RoleEditFlow::DefaultRole:
        ZMessageBox::showMessage(tr("Default role can't be deleted!"), ZMessageBox::Ok);
        return;
    case RoleEditFlow::HoldsUsers:
        ZMessageBox::showMessage(tr("Can't delete a role which holds a user accout!"), ZMessageBox::Ok);
        return;
    default:
        break;
    }
    if (ZMessageBox::showMessage(tr("Delete this role,reallly?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    if (m_flow.remove(role) == RoleEditFlow::Deleted)
        ZMessageBox::showMessage(tr("Succeed to delete this role!"), ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(tr("Failed to delete this role!"), ZMessageBox::Ok);
    // Runs after a failed removal too, so the table shows what the store really holds.
    refreshRoles();
    emit signalIsChange();
}
