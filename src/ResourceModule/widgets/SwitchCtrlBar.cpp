/*
 * Keeps a folded state, shows it as an icon and flips it on each left release. setUnfolded()
 * changes state and icon without emitting clicked.
 */
#include "SwitchCtrlBar.h"

#include <QMouseEvent>

SwitchCtrlBar::SwitchCtrlBar(QWidget *parent) : QPushButton(parent)
{
    setFixedHeight(20);
    setStyleSheet(QStringLiteral("border:none;"));
    updateIcon();
}

void SwitchCtrlBar::setUnfolded(bool unfolded)
{
    m_folded = !unfolded;
    updateIcon();
}

void SwitchCtrlBar::updateIcon()
{
    setIcon(QIcon(m_folded ? QStringLiteral(":/resourceManage/switch_down")
                           : QStringLiteral(":/resourceManage/switch_up")));
}

void SwitchCtrlBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_folded = !m_folded;
    updateIcon();
    // The base class handler is not called, so the pressed look is ended here.
    setDown(false);
    // The argument is the new folded state, not a checked state as with a plain QPushButton.
    emit clicked(m_folded);
}
