#include "ZMenu.h"

#include <QMouseEvent>

void ZMenu::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    QMenu::mousePressEvent(event);
    if (left)
        emit signalPressed(title(), objectName());
}
