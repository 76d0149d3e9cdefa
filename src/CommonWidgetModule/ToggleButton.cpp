/*
 * Reports a user's click with the row held in m_data. It listens to clicked, so setChecked from
 * code emits nothing.
 */
#include "ToggleButton.h"

ToggleButton::ToggleButton(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setChecked(false);
    connect(this, &QPushButton::clicked, this, &ToggleButton::onSlotToggled);
}

void ToggleButton::onSlotToggled(bool checked)
{
    bool ok = false;
    // Data that doesn't convert to an integer is reported as row 0.
    const int row = m_data.toInt(&ok);
    emit onSignalFavorate(ok ? row : 0, checked);
}
