/*
 * Edits one user in a dialog. setUser loads the record, the role combo and the rights tree, and
 * has to run before the dialog is opened; saving gathers the fields into a form for m_flow, which
 * decides the outcome. The combo drives the tree: choosing a role sets both the limit for clicks
 * and the checked rights. Because of that link, code that sets the combo and the tree has to set
 * the tree last.
 */
#include "UserAddWidget.h"

#include "AccountNames.h"
#include "AccountSession.h"
#include "AccountStore.h"
#include "PermissionTree.h"
#include "RecordText.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

UserAddWidget::UserAddWidget(QWidget *parent, AccountStore &store, AccountSession &session)
    : AccountEditor(parent, PermissionTree::UserMode), m_store(store), m_flow(store, session)
{
    m_nameLabel = topLabel(this);
    m_passwordLabel = topLabel(this);
    m_confirmLabel = topLabel(this);
    m_roleLabel = topLabel(this);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setMaxLength(32);
    // No length bound: a password that does not fit is refused, never cut.
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_confirmEdit = new QLineEdit(this);
    m_confirmEdit->setEchoMode(QLineEdit::Password);
    m_roleCombo = new QComboBox(this);
    // Hidden and never placed in the grid, it only carries the record's flag from setUser to the
    // saved form.
    m_remix = new QCheckBox(this);
    m_remix->hide();

    m_grid->addWidget(m_nameLabel, 0, 0, Qt::AlignTop);
    m_grid->addWidget(m_nameEdit, 0, 1);
    m_grid->addWidget(m_passwordLabel, 0, 2, Qt::AlignTop);
    m_grid->addWidget(m_passwordEdit, 0, 3);
    m_grid->addWidget(m_roleLabel, 1, 0, Qt::AlignTop);
    m_grid->addWidget(m_roleCombo, 1, 1);
    m_grid->addWidget(m_confirmLabel, 1, 2, Qt::AlignTop);
    m_grid->addWidget(m_confirmEdit, 1, 3);
    // Rows 0 and 1 are taken by the fields above.
    placeCommonRows(2);

    connect(this, &ShadowPop::signalClose, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &UserAddWidget::onClickedSaveUser, Qt::QueuedConnection);
    connect(m_cancel, &QPushButton::clicked, this, &UserAddWidget::onClickedCancel, Qt::QueuedConnection);
    connect(m_tree, &PermissionTree::showMoreChanTree, this, &UserAddWidget::onClickedShowChanTree,
            Qt::QueuedConnection);
    // Connected directly, so a role set from code has updated the tree by the time setCurrentIndex
    // returns.
    connect(m_roleCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &UserAddWidget::onIndexChanged);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &UserAddWidget::onSlotCheckText);
    translateLanguage();
    // Comes after the connections: adding the first entry selects it and runs onIndexChanged,
    // which starts the tree with no rights and no role.
    loadRoles();
}

void UserAddWidget::translateLanguage()
{
    setTitleText(tr("User Edit"));
    m_nameLabel->setText(tr("Username:"));
    m_passwordLabel->setText(tr("Password:"));
    m_confirmLabel->setText(tr("Confirm:"));
    m_roleLabel->setText(tr("Role:"));
    m_remix->setText(tr("Multiplex"));
    // The hint depends on m_mode, so this method has to run again whenever the mode changes.
    m_passwordEdit->setPlaceholderText(m_mode == 1 ? tr("unchanged") : QString());
    m_confirmEdit->setPlaceholderText(m_mode == 1 ? tr("unchanged") : QString());
    // The constructor calls this before the combo is filled, when there is no entry 0 to rename.
    if (m_roleCombo->count() > 0)
        m_roleCombo->setItemText(0, tr("Choose Role:"));
    translateCommon();
}

// Entry 0 is the prompt and carries no id; roles follow from entry 1 with their id as data.
// Refilling moves the current index, so onIndexChanged runs and empties the tree.
void UserAddWidget::loadRoles()
{
    m_roleCombo->clear();
    m_roleCombo->addItem(tr("Choose Role:"));
    for (const RoleDBInfo &role : m_store.roles())
        m_roleCombo->addItem(RecordText::of(role.name), role.id);
}

// Starts at 1 to skip the prompt, whose missing id would read as 0. With roles 4 and 9 loaded, id
// 9 gives entry 2 and id 5 gives -1.
int UserAddWidget::roleIndex(int roleId) const
{
    for (int i = 1; i < m_roleCombo->count(); ++i) {
        if (m_roleCombo->itemData(i).toInt() == roleId)
            return i;
    }
    return -1;
}

void UserAddWidget::onIndexChanged(int index)
{
    // Stays 0 for the prompt, for an empty combo (index -1) and for a role no longer in the store.
    // The tree then shows nothing checked and asks for a role on a click.
    int bound = 0;
    if (index > 0) {
        const int id = m_roleCombo->itemData(index).toInt();
        // Reached only for a real role; going back to the prompt leaves the record's role as it
        // was.
        m_user.role = id;
        for (const RoleDBInfo &role : m_store.roles()) {
            if (role.id == id)
                bound = role.right;
        }
    }
    // The tree shows exactly the role's rights and accepts no others.
    m_tree->setRoleRight(bound);
    // Replaces any rights picked by hand, so changing the role starts again from its full word: a
    // role with 5 gives limit 5 and checks 5.
    m_tree->setRights(bound);
}

void UserAddWidget::setUser(const UserDBInfo &user)
{
    m_tree->unselectAll();
    // An id above 0 means modify; it also turns on the "unchanged" hint in the password fields.
    m_mode = user.id > 0 ? 1 : 0;
    m_user = user;
    const QString name = RecordText::of(user.name);
    {
        // A stored name is shown as it is, never judged again.
        const QSignalBlocker quiet(m_nameEdit);
        m_nameEdit->setText(name);
    }
    // Nobody renames the account they work with.
    m_nameEdit->setEnabled(!m_flow.isLoggedInUser(name));
    m_passwordEdit->clear();
    m_confirmEdit->clear();
    m_markEdit->setText(RecordText::of(user.mark));
    m_remix->setChecked(user.remix == 1);
    // Read again each time, so roles added or deleted since the last opening are taken into
    // account.
    loadRoles();
    const int index = roleIndex(user.role);
    // When the user's role is not in the list, the prompt stays selected and the limit stays 0.
    if (index > 0)
        m_roleCombo->setCurrentIndex(index);
    // Has to follow the role selection, which has just checked all the role's rights. With a role
    // word of 7 and a user word of 3, the limit stays 7 and the boxes show 3.
    m_tree->setRights(user.right);
    // Brings the password hints in line with the new mode.
    translateLanguage();
}

// Outcomes without a text of their own give an empty string.
QString UserAddWidget::outcomeText(UserEditFlow::Outcome outcome) const
{
    switch (outcome) {
    case UserEditFlow::Added:
        return tr("user added successfully!");
    case UserEditFlow::Modified:
        return tr("user modified successfully!");
    case UserEditFlow::NameEmpty:
        return tr("Username can't be empty!");
    case UserEditFlow::NameHasSpecialCharacters:
        return tr("Can't contains special characters!");
    case UserEditFlow::NameTaken:
        return tr("user exists already!");
    case UserEditFlow::PasswordEmpty:
        return tr("Password can't be empty!");
    case UserEditFlow::PasswordMismatch:
        return tr("Passwords don't match!");
    case UserEditFlow::PasswordTooLong:
        return tr("The password is longer than 63 bytes!");
    case UserEditFlow::LeavesNoUserManager:
        return tr("At least one user must keep the UserManage right!");
    case UserEditFlow::AddFailed:
        return tr("Failed to add user, perhaps repeat!");
    case UserEditFlow::UpdateFailed:
        return tr("Failed to update user!");
    default:
        return QString();
    }
}

void UserAddWidget::onClickedSaveUser()
{
    UserEditFlow::Form form;
    form.name = m_nameEdit->text();
    form.password = m_passwordEdit->text();
    form.confirm = m_confirmEdit->text();
    // The prompt is passed on as role 0.
    form.role = m_roleCombo->currentIndex() > 0 ? m_roleCombo->currentData().toInt() : 0;
    form.right = m_tree->rights();
    form.remix = m_remix->isChecked();
    form.mark = m_markEdit->text();
    const UserEditFlow::Outcome outcome = m_flow.save(m_user, form);
    // What was typed never stays in the dialog.
    if (outcome == UserEditFlow::Added || outcome == UserEditFlow::Modified) {
        // Cleared before the message opens, so the passwords are gone while it is shown. After a
        // refusal or failure both fields keep their text for another try.
        m_passwordEdit->clear();
        m_confirmEdit->clear();
    }
    ZMessageBox::showMessage(outcomeText(outcome), ZMessageBox::Ok);
    if (outcome == UserEditFlow::Added || outcome == UserEditFlow::Modified) {
        accept();
        hide();
    }
}

void UserAddWidget::onClickedCancel()
{
    m_nameEdit->clear();
    m_passwordEdit->clear();
    m_confirmEdit->clear();
    m_markEdit->clear();
    // Leaving a chosen role runs onIndexChanged, which unchecks the tree and drops the limit to 0.
    m_roleCombo->setCurrentIndex(0);
    reject();
    hide();
}

// Receives the tree's channel request and does nothing with it.
void UserAddWidget::onClickedShowChanTree(int)
{
}

// One special character drops the whole name, not just that character; clearing it enters this
// slot again with an empty text.
void UserAddWidget::onSlotCheckText(const QString &text)
{
    if (!AccountNames::hasSpecialCharacters(text))
        return;
    ZMessageBox::showMessage(tr("Can't contains special characters!"), ZMessageBox::Ok);
    m_nameEdit->clear();
}
