// Drops as the application delivers them, for the end-to-end roads.
#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

// Delivers a drop at a point of a top-level window the way the application
// dispatches one: to the innermost widget there that accepts drops.
inline bool dropAt(QWidget *window, const QPoint &windowPos, const QMimeData *mime)
{
    QWidget *target = window->childAt(windowPos);
    if (!target)
        target = window;
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    if (!target)
        return false;
    const QPoint pos = target->mapFrom(window, windowPos);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
