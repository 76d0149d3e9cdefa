/*
 * Reports press and release separately, so that a listener can act for as long as the button is
 * held; each handler runs the QPushButton behaviour first.
 */
#include "PTZStatusButton.h"

#include <QMouseEvent>

PTZStatusButton::PTZStatusButton(QWidget *parent)
    : QPushButton(parent)
{
}

void PTZStatusButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(0);
}

// Qt sends the release to the button that was pressed, so 1 also arrives when the mouse has left
// it meanwhile.
void PTZStatusButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(1);
}

void PTZStatusButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    setCursor(Qt::PointingHandCursor);
}

void PTZStatusButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
}
