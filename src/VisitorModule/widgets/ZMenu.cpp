#include "ZMenu.h"

#include <QMouseEvent>

void ZMenu::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    // The entry under the mouse names the organisation chosen; a press beside
    // every entry names the menu's own.
    const QAction *entry = actionAt(event->pos());
    const QMenu *chosen = entry && entry->menu() ? entry->menu() : this;
    const QString title = chosen->title();
    const QString key = chosen->objectName();
    QMenu::mousePressEvent(event);
    if (left)
        emit signalPressed(title, key);
}
