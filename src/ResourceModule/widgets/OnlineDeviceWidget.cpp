/*
 * Puts the account fields and the two buttons above the table of found devices and passes clicks
 * on to the table. A refresh locks both buttons until the table's signalRefreshSuccessful arrives.
 * The account fields are read only when devices are added, so an edit made after the search still
 * counts.
 */
#include "OnlineDeviceWidget.h"

#include "DiscoveryAccount.h"
#include "OnlineDeviceTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OnlineDeviceWidget::OnlineDeviceWidget(QWidget *parent) : QWidget(parent)
{
    resize(750, 210);
    auto *title = new QLabel(tr("Online device"), this);
    title->setFixedSize(120, 22);
    title->setAlignment(Qt::AlignCenter);
    auto *account = new QLabel(tr("Default Account"), this);
    m_user = new QLineEdit(DiscoveryAccount::user(), this);
    m_user->setFixedSize(80, 22);
    m_password = new QLineEdit(DiscoveryAccount::password(), this);
    m_password->setFixedSize(80, 22);
    // Hides the characters on screen only; text() still gives the password as typed.
    m_password->setEchoMode(QLineEdit::Password);
    m_add = new QPushButton(tr("Add Selected"), this);
    m_add->setFixedSize(80, 22);
    m_refresh = new QPushButton(tr("Refresh"), this);
    m_refresh->setFixedSize(80, 22);
    m_table = new OnlineDeviceTable(this);

    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(account);
    top->addWidget(m_user);
    top->addWidget(m_password);
    top->addWidget(m_add);
    top->addWidget(m_refresh);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(11);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_refresh, &QPushButton::clicked, this, &OnlineDeviceWidget::slotBnClickedRefresh);
    connect(m_add, &QPushButton::clicked, this, &OnlineDeviceWidget::slotBnClickedAddSel);
    connect(m_table, &OnlineDeviceTable::signalRefreshSuccessful, this, &OnlineDeviceWidget::refreshSuccessfulSlot);
}

void OnlineDeviceWidget::setDeviceType(int type)
{
    // The type is held twice, here and in the table's session; both have to change together.
    m_type = type;
    m_table->setDeviceType(type);
}

void OnlineDeviceWidget::slotBnClickedRefresh()
{
    // Locked before the search starts, so that the unlocking in refreshSuccessfulSlot() comes last
    // however soon the table reports back.
    m_add->setEnabled(false);
    m_refresh->setEnabled(false);
    m_table->refresh();
}

void OnlineDeviceWidget::refreshSuccessfulSlot()
{
    m_add->setEnabled(true);
    m_refresh->setEnabled(true);
}

void OnlineDeviceWidget::slotBnClickedAddSel()
{
    m_table->addSelected(m_user->text(), m_password->text());
}
