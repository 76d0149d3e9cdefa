/*
 * Edits one role in a dialog. setRole loads the record into the fields and the rights tree, and
 * has to run before the dialog is opened; saving passes the record and the edited values to
 * m_flow, which decides the outcome. The outcome is shown as a message, and only an added or
 * modified role closes the dialog as accepted, which is what its owner listens for.
 */
#include "RoleAddWidget.h"

#include "AccountNames.h"
#include "PermissionTree.h"
#include "RecordText.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

RoleAddWidget::RoleAddWidget(QWidget *parent, AccountStore &store, AccountSession &session)
    : AccountEditor(parent, PermissionTree::RoleMode), m_flow(store, session)
{
    m_nameLabel = topLabel(this);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setMaxLength(32);
    m_grid->addWidget(m_nameLabel, 0, 0, Qt::AlignTop);
    m_grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    // The name fills row 0, so the shared rows start at 1.
    placeCommonRows(1);

    connect(this, &ShadowPop::signalClose, this, &QDialog::reject);
    // Queued, so the slot, which opens a message box and may close the dialog, runs after the
    // button has finished handling its click.
    connect(m_save, &QPushButton::clicked, this, &RoleAddWidget::onClickedSaveUser, Qt::QueuedConnection);
    connect(m_cancel, &QPushButton::clicked, this, &RoleAddWidget::onClickedCancel, Qt::QueuedConnection);
    connect(m_tree, &PermissionTree::showMoreChanTree, this, &RoleAddWidget::onClickedShowChanTree,
            Qt::QueuedConnection);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &RoleAddWidget::onSlotCheckText);
    translateLanguage();
}

void RoleAddWidget::translateLanguage()
{
    setTitleText(tr("Role Edit"));
    m_nameLabel->setText(tr("RoleName:"));
    translateCommon();
}

void RoleAddWidget::setRole(const RoleDBInfo &role)
{
    m_tree->unselectAll();
    // A record with id 7 gives mode 1, modify; id 0 gives mode 0, add.
    m_mode = role.id > 0 ? 1 : 0;
    m_role = role;
    {
        // Without the blocker a stored name with special characters would raise the warning and be
        // cleared while loading. The block ends with the scope, so typing is checked again.
        const QSignalBlocker quiet(m_nameEdit);
        m_nameEdit->setText(RecordText::of(role.name));
    }
    m_markEdit->setText(RecordText::of(role.mark));
    m_tree->setRights(role.right);
}

// Both failed saves share one text. Outcomes that do not come from saving, such as those of a
// deletion, fall to the empty string.
QString RoleAddWidget::outcomeText(RoleEditFlow::Outcome outcome) const
{
    switch (outcome) {
    case RoleEditFlow::Added:
        return tr("Succeed to add new role!");
    case RoleEditFlow::Modified:
        return tr("Role modied successfully!");
    case RoleEditFlow::NameEmpty:
        return tr("Role's name can't be empty!");
    case RoleEditFlow::NameHasSpecialCharacters:
        return tr("Can't contains special characters!");
    case RoleEditFlow::NameTaken:
        return tr("role exists already!");
    case RoleEditFlow::NoRights:
        return tr("Role's privileges can't be empty!");
    case RoleEditFlow::LeavesNoUserManager:
        return tr("At least one user must keep the UserManage right!");
    case RoleEditFlow::AddFailed:
    case RoleEditFlow::UpdateFailed:
        return tr("Failed to save the role!");
    default:
        return QString();
    }
}

void RoleAddWidget::onClickedSaveUser()
{
    const RoleEditFlow::Outcome outcome = m_flow.save(m_role, m_nameEdit->text(), m_tree->rights(),
                                                      m_markEdit->text());
    ZMessageBox::showMessage(outcomeText(outcome), ZMessageBox::Ok);
    // Any other outcome leaves the fields as typed, ready for another try.
    if (outcome == RoleEditFlow::Added || outcome == RoleEditFlow::Modified)
        accept();
}

// The tree and m_role keep their contents; the next setRole replaces them.
void RoleAddWidget::onClickedCancel()
{
    m_nameEdit->clear();
    m_markEdit->clear();
    reject();
}

// Receives the tree's channel request and does nothing with it.
void RoleAddWidget::onClickedShowChanTree(int)
{
}

// Runs on each change of the name, typed or pasted. One special character drops the whole name,
// and clearing it enters this slot again with an empty text.
void RoleAddWidget::onSlotCheckText(const QString &text)
{
    if (!AccountNames::hasSpecialCharacters(text))
        return;
    ZMessageBox::showMessage(tr("Can't contains special characters!"), ZMessageBox::Ok);
    m_nameEdit->clear();
}
