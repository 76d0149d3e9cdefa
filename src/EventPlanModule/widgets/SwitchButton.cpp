/*
 * Shows a two-state switch as a picture button centred in its widget. A click flips the state and
 * announces it, while setState() changes state and picture silently, so code can set the switch
 * without triggering its own handlers.
 */
#include "SwitchButton.h"

#include <QHBoxLayout>
#include <QPushButton>

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent), m_button(new QPushButton(this))
{
    m_button->setFixedSize(38, 24);
    auto *box = new QHBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addStretch();
    box->addWidget(m_button);
    box->addStretch();
    connect(m_button, &QPushButton::clicked, this, &SwitchButton::clickedSlot);
    setState(false);
}

void SwitchButton::setState(bool on)
{
    m_on = on;
    m_button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;"
                                           "background-image:url(%1);background-position:center;"
                                           "background-repeat:no-repeat;}")
                                .arg(on ? QStringLiteral(":/planConfig/switch_on")
                                        : QStringLiteral(":/planConfig/switch_off")));
}

void SwitchButton::clickedSlot()
{
    // The signal goes first: its receiver may put the switch back.
    const bool on = !m_on;
    // Set before the signal, so a receiver that asks isOn() gets the new state.
    m_on = on;
    if (on)
        emit signalturnOn();
    else
        emit signalturnOff();
    // If a receiver called setState(!on), its picture is already drawn and stays.
    if (m_on == on)
        setState(on);
}
