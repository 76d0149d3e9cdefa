/*
 * Moves the window so that the point grabbed at the press stays under the pointer. The filter
 * consumes no event, so the window still handles them itself.
 */
#include "WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>

WindowDragger::WindowDragger(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            // Window at (100,100), press at (130,120): the offset is (30,20), and a pointer at
            // (200,150) moves the window to (170,130).
            m_offset = e->globalPos() - m_window->pos();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging)
            m_window->move(static_cast<QMouseEvent *>(event)->globalPos() - m_offset);
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return false;
}
