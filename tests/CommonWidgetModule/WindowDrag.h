// A left-button drag over a window as the window system delivers it: the
// press goes to the widget under the point (and on to its parents while
// they ignore it), the moves and the release to the window.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void dragWindow(QWidget *window, const QPoint &from, const QPoint &by)
{
    QWidget *under = window->childAt(from);
    QWidget *target = under ? under : window;
    const QPoint global = window->mapToGlobal(from);
    QMouseEvent press(QEvent::MouseButtonPress, target->mapFrom(window, from), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    for (const QPoint &step : {by / 2, by}) {
        QMouseEvent move(QEvent::MouseMove, from + step, global + step, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, from + by, global + by, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}
