/*
 * Builds the page around the sub-station table and turns its two buttons into calls on that table.
 * Adding opens the table's wizard; deleting takes the marked ids from the table and hands them
 * back one at a time, so the page itself keeps no list and no selection.
 */
#include "SlaveUi.h"

#include "SlaveManage.h"
#include "SlaveTable.h"
#include "ZMessageBox.h"
#include "ZTabTitle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SlaveUi::SlaveUi(SlaveManage *manager, QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/slave/slave_icon_big"), 110), m_manager(manager)
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 15, 0);
    top->setSpacing(10);
    m_tabs = new ZTabTitle(content);
    m_tabs->setTabCount(1);
    m_add = new QPushButton(content);
    m_delete = new QPushButton(content);
    for (QPushButton *b : {m_add, m_delete}) {
        b->setFixedSize(72, 24);
        b->setStyleSheet(QStringLiteral("QPushButton{ background-color:#ffffff;border:1px solid lightgray; }"
                                        "QPushButton:hover{ border:1px solid lightgreen; }"
                                        "QPushButton:pressed{ border:1px solid blue; }"));
    }
    top->addWidget(m_tabs, 1);
    top->addWidget(m_delete);
    top->addWidget(m_add);
    m_table = new SlaveTable(m_manager, content);
    column->addLayout(top);
    column->addWidget(m_table);
    setContent(content);
    // Needs the tabs, the buttons and the table to exist, as it works on all of them.
    translateLanguage();

    connect(m_add, &QPushButton::clicked, this, &SlaveUi::onAddClicked);
    connect(m_delete, &QPushButton::clicked, this, &SlaveUi::onDeleteClicked);
}

void SlaveUi::translateLanguage()
{
    setTitleText(tr("Sub-station Config"));
    m_tabs->setTabText(0, tr("Sub-station"));
    m_add->setText(tr("Add"));
    m_delete->setText(tr("Delete"));
    // Headers and state texts are made in refresh(), which also clears the check marks.
    m_table->refresh();
}

void SlaveUi::onAddClicked()
{
    m_table->startWizard(SlaveManage::AddMode);
}

void SlaveUi::onDeleteClicked()
{
    const QList<int> ids = m_table->checkedIds();
    if (ids.isEmpty())
        return;
    if (ZMessageBox::showMessage(tr("Delete the checked sub-stations?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    // ids is a separate list, so rows may go during the loop. Each deletion stands alone: one that
    // fails shows its own message and the rest still run.
    for (int id : ids)
        m_table->onDeleteSlave(id);
}
