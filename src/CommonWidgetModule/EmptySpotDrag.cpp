/*
 * Watches one widget's mouse events and moves its top-level window when the left button is pressed
 * on a spot without a child. The window system is asked to do the move first; m_dragging is set
 * only for the fallback, in which the later move and release events are handled here.
 */
#include "EmptySpotDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

EmptySpotDrag *EmptySpotDrag::install(QWidget *window)
{
    return new EmptySpotDrag(window);
}

EmptySpotDrag::EmptySpotDrag(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool EmptySpotDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        // A press a child ignored comes on to the window: it stays the
        // child's, and the window does not move.
        if (m_window->childAt(e->pos()))
            return true;
        // The handle is null until the window has a native window, and then the fallback is used.
        QWindow *handle = m_window->window()->windowHandle();
        if (handle && handle->startSystemMove())
            return true;
        m_dragging = true;
        // Taken from the top-level window's frame, the same point that move() sets below.
        m_pressOffset = e->globalPos() - m_window->window()->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_dragging)
            return false;
        // Without the left button held, the event is consumed but the window stays put.
        if (e->buttons() & Qt::LeftButton)
            m_window->window()->move(e->globalPos() - m_pressOffset);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!m_dragging || e->button() != Qt::LeftButton)
            return false;
        m_dragging = false;
        return true;
    }
    default:
        return false;
    }
}
