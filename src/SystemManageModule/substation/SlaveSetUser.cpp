/*
 * Lists the edit users of the wizard and keeps the table and the manager's edit list in step.
 * Every row carries its user's ID, and the buttons in the row report that ID, so modifying and
 * deleting do not depend on row positions, which shift when a row goes. Adding and modifying share
 * one editor window whose signal comes back to a single slot. Changes stay in the edit state;
 * nothing is sent to a sub-station from here.
 */
#include "SlaveSetUser.h"

#include "OpenerPlacement.h"
#include "OperatorGroupButton.h"
#include "SlaveManage.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveWizardStyle.h"
#include "Utf8Text.h"
#include "WidgetTools.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

SlaveSetUser::SlaveSetUser(SlaveManage *manager, QWidget *parent) : QWidget(parent), m_manager(manager)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(91, 1, 91, 1);
    column->setSpacing(2);
    m_table = new QTableWidget(0, 4, this);
    m_table->setFixedHeight(265);
    m_table->setHorizontalHeaderLabels({tr("Number"), tr("UserName"), tr("Remark"), tr("Operate")});
    m_table->horizontalHeader()->setStyleSheet(SlaveWizardStyle::tableHeader());
    WidgetTools::SetStyleSheet(m_table, QStringLiteral(
        "QTableView::Item{alternate-background-color:#edf0f7;selection-background-color:#228833;}"
        "border-style:hidden;"));
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_add = new QPushButton(tr("Add User"), this);
    m_add->setStyleSheet(SlaveWizardStyle::button());
    WidgetTools::FixSizeAtLeast(m_add, 72, 24);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(25);
    buttons->addWidget(m_add);
    buttons->addStretch(1);
    column->addWidget(m_table);
    column->addLayout(buttons);
    column->addStretch(0);
    connect(m_add, &QPushButton::clicked, this, &SlaveSetUser::onAddUserClicked);

    // The rows are read once, here, so the manager's edit state has to be loaded before this page
    // is made. In add mode the table starts empty.
    if (m_manager->editMode() == SlaveManage::ModifyMode) {
        QList<SlaveUserDBInfo> users;
        m_manager->getEditUsers(users);
        for (const SlaveUserDBInfo &u : users)
            addUserRow(Utf8Text::read(u.Name), Utf8Text::read(u.Remark), u.ID);
    }
}

// Adds only the row; the caller sees to it that the manager knows the user.
void SlaveSetUser::addUserRow(const QString &name, const QString &remark, int id)
{
    const int row = m_table->rowCount();
    m_table->setRowCount(row + 1);
    const QString texts[] = {QString::number(row + 1), name, remark};
    for (int c = 0; c < 3; ++c) {
        auto *item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::UserRole, id);
        m_table->setItem(row, c, item);
    }
    auto *operate = new OperatorGroupButton(id, m_table);
    operate->removeSettingButton();
    connect(operate, &OperatorGroupButton::modifyClicked, this, &SlaveSetUser::onModifyUser);
    connect(operate, &OperatorGroupButton::deleteClicked, this, &SlaveSetUser::onDeleteUser);
    m_table->setCellWidget(row, 3, operate);
    // Comes after the cell widget is set, so that the new buttons' width is counted.
    fitColumns();
}

// Finds the row by the ID stored in the name cell; -1 when no row has it.
int SlaveSetUser::rowOf(int id) const
{
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QTableWidgetItem *item = m_table->item(r, 1);
        if (item && item->data(Qt::UserRole).toInt() == id)
            return r;
    }
    return -1;
}

void SlaveSetUser::openEditor(const SlaveUserDBInfo &user)
{
    auto *editor = new SlaveSetAddUserWidget(m_manager, user);
    m_editor = editor;
    connect(editor, &SlaveSetAddUserWidget::signalSave, this, &SlaveSetUser::onUserSaved);
    // Without a parent nobody else would end the editor, so it closes, and thereby deletes itself,
    // when this page goes.
    connect(this, &QObject::destroyed, editor, &QWidget::close);
    // Made without a parent: it opens over the wizard.
    OpenerPlacement::setHost(editor, this);
    editor->show();
}

void SlaveSetUser::onAddUserClicked()
{
    openEditor(SlaveUserDBInfo());
}

void SlaveSetUser::onModifyUser(int id)
{
    SlaveUserDBInfo user;
    m_manager->getEditUser(user, id);
    // Opens only when the manager really filled in the record asked for; an ID it does not know
    // opens nothing.
    if (user.ID == id)
        openEditor(user);
}

// Serves new and modified users alike. A negative ID, or one that no row shows, counts as new and
// gets the next free ID: with 7 as the highest edit ID it becomes 8. The ID is set before both the
// manager and the row receive it, so they agree. Otherwise the record replaces the old one and the
// row stays where it is.
void SlaveSetUser::onUserSaved(const SlaveUserDBInfo &saved)
{
    m_editor = nullptr;
    const int row = rowOf(saved.ID);
    if (saved.ID < 0 || row < 0) {
        SlaveUserDBInfo user = saved;
        user.ID = m_manager->maxEditUserId() + 1;
        m_manager->appendEditUser(user);
        addUserRow(Utf8Text::read(user.Name), Utf8Text::read(user.Remark), user.ID);
        return;
    }
    m_manager->updateEditUser(saved);
    // The row shows the changed name and remark at once.
    m_table->item(row, 1)->setText(Utf8Text::read(saved.Name));
    m_table->item(row, 2)->setText(Utf8Text::read(saved.Remark));
}

void SlaveSetUser::onDeleteUser(int id)
{
    m_manager->removeEditUser(id);
    const int row = rowOf(id);
    // An ID without a row must not reach the table as -1.
    if (row >= 0)
        m_table->removeRow(row);
    fitColumns();
}

void SlaveSetUser::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(200, 201, 204));
    // Fits the page at 600 by 300: the lines fall at x 90 and 509 and at y 0 and 299, just outside
    // the layout margins of 91 and 1. Changing the margins or the page size means changing these
    // numbers.
    p.drawRect(QRect(QPoint(90, 0), QPoint(508, 298)));
}

// The header sections are fixed and do not follow the width by themselves, so they are worked out
// again on each resize.
void SlaveSetUser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void SlaveSetUser::fitColumns()
{
    // A quarter of the width each, but the operate buttons keep their
    // captions whole (longer in some languages); the others share the rest.
    // Inside the table's frame (the skin's sheet gives it one); rows past the
    // table's height bring the scroll bar: the columns stand beside it.
    int w = m_table->width() - 2 * m_table->frameWidth();
    // Worked out from the row count, so it does not matter whether the scroll bar is shown yet.
    // With a header 25 high, 240 of the 265 pixels are left: six rows of 40 just fit, and a
    // seventh makes room for the bar.
    const int rowsHeight = m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize();
    if (rowsHeight > m_table->height() - m_table->horizontalHeader()->height())
        w -= m_table->verticalScrollBar()->sizeHint().width();
    // For a width of 400 the quarter is 100. If the widest buttons need 130, they get 130 and the
    // other three columns (400 - 130) / 3 = 90 each.
    int operate = w / 4;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (const QWidget *cell = m_table->cellWidget(r, 3))
            operate = qMax(operate, cell->sizeHint().width());
    }
    for (int c = 0; c < 3; ++c)
        m_table->setColumnWidth(c, (w - operate) / 3);
    m_table->setColumnWidth(3, operate);
}
