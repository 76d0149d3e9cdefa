/*
 * Moves or resizes a frameless widget from its own mouse events. A left press records the pointer,
 * the geometry and the edge under it; each move works from these recorded values, and the release
 * clears them back to plain hovering. The edge arithmetic itself lies in WindowEdgeResizer.
 */
#include "DropShadowWidget.h"

#include "WindowEdgeResizer.h"

#include <QCloseEvent>
#include <QMouseEvent>

DropShadowWidget::DropShadowWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
}

void DropShadowWidget::setResizeBorder(int pixels)
{
    m_resizeBorder = qMax(0, pixels);
}

bool DropShadowWidget::canResize() const
{
    // An embedded, maximised or full-screen widget has no grip band, so a press there counts as
    // Inside.
    return m_resizeBorder > 0 && isWindow() && !isMaximized() && !isFullScreen();
}

void DropShadowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Measured from the frame's corner because move() places the frame: pressed at (110, 60) with
    // the window at (100, 50), the offset is (10, 10), and a pointer at (200, 90) moves the window
    // to (190, 80).
    const QPoint offset = event->globalPos() - frameGeometry().topLeft();
    m_pressOffsetX = offset.x();
    m_pressOffsetY = offset.y();
    m_pressGeometry = geometry();
    m_pressGlobal = event->globalPos();
    // Fixed for the whole drag, so the grip does not change when the pointer leaves the band.
    m_edgeType = canResize() ? WindowEdgeResizer::edgeAt(event->pos(), size(), m_resizeBorder)
                             : int(WindowEdgeResizer::Inside);
}

void DropShadowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        // Only reached with mouse tracking on: show where a press would grip.
        const int edge = canResize() ? WindowEdgeResizer::edgeAt(event->pos(), size(), m_resizeBorder)
                                     : int(WindowEdgeResizer::Inside);
        if (edge == WindowEdgeResizer::Inside)
            unsetCursor();
        else
            setCursor(Qt::CursorShape(WindowEdgeResizer::cursorShape(edge)));
        return;
    }
    if (m_edgeType == WindowEdgeResizer::Inside) {
        move(event->globalPos() - pressOffset());
    } else {
        // Uses the geometry at the press plus the whole pointer travel, not the last step, so
        // stopping at a size limit causes no drift.
        setGeometry(WindowEdgeResizer::resized(m_pressGeometry, m_edgeType,
                                               event->globalPos() - m_pressGlobal,
                                               minimumSize(), maximumSize()));
    }
    event->accept();
}

void DropShadowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_edgeType = WindowEdgeResizer::Inside;
}

void DropShadowWidget::closeEvent(QCloseEvent *event)
{
    // Only a slot reached through a signal (the page's own buttons) may close.
    if (sender() == nullptr)
        event->ignore();
    else
        event->accept();
}
