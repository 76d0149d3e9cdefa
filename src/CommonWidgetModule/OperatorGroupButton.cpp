/*
 * Lays out three actions in a centred row and passes each click on as a signal that carries the
 * row number. The buttons know nothing of the row; the slots add m_row when they run. An action
 * that a table does not offer is taken out of the layout and hidden, but stays a child of this
 * widget.
 */
#include "OperatorGroupButton.h"

#include "OperateButton.h"

#include <QHBoxLayout>

OperatorGroupButton::OperatorGroupButton(int row, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
{
    m_deleteButton = new OperateButton(tr("Delete"), this);
    m_modifyButton = new OperateButton(tr("Modify"), this);
    m_settingButton = new OperateButton(tr("Operate"), this);
    m_deleteButton->setPicture(QStringLiteral(":/resourceManage/delete"));
    m_modifyButton->setPicture(QStringLiteral(":/resourceManage/modify"));
    m_settingButton->setPicture(QStringLiteral(":/resourceManage/setting"));

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->addStretch(1);
    m_layout->addWidget(m_deleteButton);
    m_layout->addWidget(m_modifyButton);
    m_layout->addWidget(m_settingButton);
    m_layout->addStretch(1);

    connect(m_deleteButton, &OperateButton::clicked, this, &OperatorGroupButton::deleteSlot);
    connect(m_modifyButton, &OperateButton::clicked, this, &OperatorGroupButton::modifySlot);
    connect(m_settingButton, &OperateButton::clicked, this, &OperatorGroupButton::operatorSlot);
}

OperatorGroupButton::~OperatorGroupButton() = default;

void OperatorGroupButton::deleteSlot()
{
    emit deleteClicked(m_row);
}

void OperatorGroupButton::modifySlot()
{
    emit modifyClicked(m_row);
}

void OperatorGroupButton::operatorSlot()
{
    emit operatordevice(m_row);
}

void OperatorGroupButton::setTextColor(const QString &color)
{
    // The type selector reaches the labels inside the three action buttons, whose own style sheets
    // set only the background, so this colour applies to them.
    setStyleSheet(QStringLiteral("QLabel{ color:%1; }").arg(color));
}

void OperatorGroupButton::takeOut(OperateButton *button)
{
    // Leaving the layout does not hide a widget, so both steps are needed: without hide() the
    // button would stay drawn at its old place.
    m_layout->removeWidget(button);
    button->hide();
}

void OperatorGroupButton::removeDeleteButton()
{
    takeOut(m_deleteButton);
}

void OperatorGroupButton::removeModifyButton()
{
    takeOut(m_modifyButton);
}

void OperatorGroupButton::removeSettingButton()
{
    takeOut(m_settingButton);
}

void OperatorGroupButton::hideSettingButton()
{
    m_settingButton->hide();
    m_layout->removeWidget(m_settingButton);
}
