/*
 * Edits a copy of one user record and gives it back by signal, without writing to the manager
 * itself. The constructor fills the fields and the rights tree from the copy; saving checks the
 * texts, then the name against the other edit users, and only then replaces the copy, emits it and
 * closes. The window deletes itself on closing, so a caller must not keep a plain pointer to it.
 */
#include "SlaveSetAddUserWidget.h"

#include "ShadowFramePainter.h"
#include "SlaveFieldCheck.h"
#include "SlaveManage.h"
#include "SlaveWizardStyle.h"
#include "Utf8Text.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"
#include "WindowDragger.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Marks the root of the rights tree. The rights below it keep the default item type 0, which is
// how the two are told apart.
const int kRootType = 2;
}

SlaveSetAddUserWidget::SlaveSetAddUserWidget(SlaveManage *manager, const SlaveUserDBInfo &user, QWidget *parent)
    : QWidget(parent), m_manager(manager), m_user(user), m_border(QStringLiteral(":/resourceManage/addpage"))
{
    setFixedSize(354, 356);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // Without a compositing window manager the see-through border comes out black.
    WindowTranslucency::applyTo(this);
    // With the Window flag it is a top-level window of its own even when it is given a parent.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    new WindowDragger(this);
    setStyleSheet(SlaveWizardStyle::button());
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(45, 45, 45, 35);
    m_name = new QLineEdit(Utf8Text::read(m_user.Name), this);
    m_name->setMaxLength(SlaveFieldCheck::UserNameMax);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(SlaveFieldCheck::TextMax);
    // The stored password is never put into the field; only the hint tells that there is one.
    if (m_user.PassWd[0])
        m_password->setPlaceholderText(tr("Unchanged unless typed"));
    m_remark = new QLineEdit(Utf8Text::read(m_user.Remark), this);
    m_remark->setMaxLength(SlaveFieldCheck::TextMax);
    m_rights = new QTreeWidget(this);
    buildRights();
    // Disabling the whole tree makes the check boxes read-only, although each item is flagged as
    // checkable.
    m_rights->setEnabled(false);
    const struct
    {
        QString caption;
        QWidget *field;
    } rows[] = {{tr("UserName:"), m_name}, {tr("PassWd:"), m_password}, {tr("Right:"), m_rights}, {tr("Remark:"), m_remark}};
    int row = 0;
    for (const auto &r : rows) {
        auto *caption = new QLabel(r.caption, this);
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(r.field, row, 1);
        ++row;
    }
    m_save = new QPushButton(tr("Save"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    WidgetTools::FixSizeAtLeast(m_save, 72, 24);
    WidgetTools::FixSizeAtLeast(m_cancel, 72, 24);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, row, 0, 1, 2, Qt::AlignRight);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_save, &QPushButton::clicked, this, &SlaveSetAddUserWidget::onSaveClicked);
}

void SlaveSetAddUserWidget::buildRights()
{
    m_rights->setHeaderHidden(true);
    m_rights->setStyleSheet(SlaveWizardStyle::rightsTree());
    auto *root = new QTreeWidgetItem(m_rights, {tr("Menu Right")}, kRootType);
    const QString names[] = {tr("Preview"), tr("PlayBack"), tr("AlarmManage"), tr("LogFind"), tr("Remote")};
    for (const QString &n : names)
        new QTreeWidgetItem(root, {n});
    // Positions in display order from the root, which is position 0.
    int position = 0;
    for (QTreeWidgetItemIterator it(m_rights); *it; ++it, ++position) {
        QTreeWidgetItem *item = *it;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Preview is at position 1 and Remote at position 5, so the order of the names above
        // decides which right each box shows. Reordering or inserting a name would shift the boxes
        // against the stored rights. The root is no right and stays unchecked.
        const bool granted = item->type() != kRootType && SubStationUserRights::isGranted(m_user.Right, position);
        item->setCheckState(0, granted ? Qt::Checked : Qt::Unchecked);
    }
    m_rights->expandAll();
}

void SlaveSetAddUserWidget::onSaveClicked()
{
    // The check works on a copy, so a refused entry leaves the record as it was and the window
    // open. Starting from the record keeps its ID and rights, which have no editable field here.
    SlaveUserDBInfo copy = m_user;
    QString refused = SlaveFieldCheck::readUser({m_name->text(), m_password->text(), m_remark->text()}, copy);
    // The user's own ID is left out, or saving without a new name would be refused as a duplicate.
    if (refused.isEmpty() && m_manager->editUserNameTaken(m_name->text(), m_user.ID))
        refused = tr("The user name exists already!");
    if (!refused.isEmpty()) {
        ZMessageBox::showMessage(refused, ZMessageBox::Ok);
        return;
    }
    m_user = copy;
    emit signalSave(m_user);
    close();
}

void SlaveSetAddUserWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        ShadowFramePainter::drawShadow(p, m_border, width(), height());
    // Filled, not outlined: a pen's outline would reach one pixel into the
    // right and bottom frame.
    p.fillRect(QRect(QPoint(5, 5), QPoint(width() - 6, height() - 6)), Qt::white);
    p.fillRect(QRect(QPoint(5, 5), QPoint(width() - 6, 6)), QColor(7, 130, 237));
}
