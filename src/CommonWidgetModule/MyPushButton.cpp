/*
 * Swaps the icon on mouse events: entering and releasing show the hover picture, leaving and
 * pressing the plain one.
 */
#include "MyPushButton.h"

#include "VmsResources.h"

#include <QIcon>

MyPushButton::MyPushButton(QWidget *parent)
    : QPushButton(parent)
{
    initResources();
}

void MyPushButton::setPicName(const QString &name)
{
    // The plain name is kept because the handlers derive both icons from it; the new icon shows at
    // once.
    m_iconName = name;
    setIcon(QIcon(name));
}

void MyPushButton::enterEvent(QEvent *event)
{
    setIcon(QIcon(hoverName()));
    QWidget::enterEvent(event);
}

void MyPushButton::leaveEvent(QEvent *event)
{
    setIcon(QIcon(m_iconName));
    QWidget::leaveEvent(event);
}

void MyPushButton::mousePressEvent(QMouseEvent *event)
{
    setIcon(QIcon(m_iconName));
    QAbstractButton::mousePressEvent(event);
}

void MyPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    setIcon(QIcon(hoverName()));
    QAbstractButton::mouseReleaseEvent(event);
}
