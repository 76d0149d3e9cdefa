/*
 * Turns a plain click into signalSelected, carrying the index held at that moment.
 */
#include "TabMenuPushButton.h"

TabMenuPushButton::TabMenuPushButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { emit signalSelected(m_index); });
}
