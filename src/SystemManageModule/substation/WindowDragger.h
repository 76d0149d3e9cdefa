#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Moves a frameless window while it is dragged by its body with the left
// button. Installed as the window's event filter; a child of the window.
class WindowDragger : public QObject
{
    Q_OBJECT
public:
    explicit WindowDragger(QWidget *window);

    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_dragging = false;
    QPoint m_offset;
};
