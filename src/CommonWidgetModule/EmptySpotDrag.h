// Moves a frameless window by a press of the left button where none of its
// child widgets lies, dragged: the window system moves it where it can
// (QWindow::startSystemMove); where it cannot (offscreen, some window
// managers) the window follows the pointer itself. A press on a child
// stays the child's: the window never moves from there.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

class EmptySpotDrag : public QObject
{
    Q_OBJECT
public:
    // Watches the window's own mouse events; lives as long as the window.
    static EmptySpotDrag *install(QWidget *window);

    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EmptySpotDrag(QWidget *window);

    QWidget *m_window;
    bool m_dragging = false;
    QPoint m_pressOffset;
};
