/*
 * Turns a click into a signal carrying the page index, read at click time.
 */
#include "TabPushButton.h"

TabPushButton::TabPushButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { emit signalSelected(m_pageIndex); });
}
