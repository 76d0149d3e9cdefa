#pragma once

#include <QRect>
#include <QWidget>

class QCloseEvent;
class QMouseEvent;

// Base of the main window and of the large pages that can live inside it or
// as windows of their own: frameless, moved by dragging its body with the
// left button, resized by its edges and corners while it is a window of its
// own, and closed only from one of its own slots (a close button's clicked
// connected to close()); closes from the window system are refused.
class DropShadowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DropShadowWidget(QWidget *parent = nullptr);

    // Width of the grip band along the edges; 0 turns resizing off.
    void setResizeBorder(int pixels);
    int resizeBorder() const { return m_resizeBorder; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    bool isDragging() const { return m_dragging; }
    QPoint pressOffset() const { return QPoint(m_pressOffsetX, m_pressOffsetY); }
    // WindowEdgeResizer edge type of the running press (8: moving).
    int edgeType() const { return m_edgeType; }

private:
    bool canResize() const;

    bool m_dragging = false;
    int m_pressOffsetX = 0;
    int m_pressOffsetY = 0;
    int m_edgeType = 8;
    int m_resizeBorder = 5;
    QRect m_pressGeometry;
    QPoint m_pressGlobal;
};
