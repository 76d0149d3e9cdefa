// The ruler strip of the time line: the caption cell and the day's ruler in
// a scroll area. It owns the zoom (81 levels), keeps the time under the
// pointer in place while zooming, scrolls by dragging and keeps the pointer
// on the ruler while a button is held (through QCursor::setPos, which the
// X11 and offscreen platforms honour and Wayland ignores).
#pragma once

#include "TimeLineZoom.h"

#include <QDateTime>
#include <QWidget>

class LeftTopNameWidget;
class QScrollArea;
class TimeAxisWidget;

class PlayTimeAxisWidget : public QWidget
{
    Q_OBJECT
public:
    enum { DragStepPx = 2 };

    explicit PlayTimeAxisWidget(QWidget *parent = nullptr);

    // One zoom step, in for direction > 0; false at either end.
    bool zoomStep(int direction);
    void shiftStep(bool left);
    // Ruler width and divisions, for the rows below.
    int currentWidth() const;
    int currentDivisions() const;
    int level() const { return m_zoom.level(); }
    int hScrollValue() const;
    int areaWidth() const;
    void resetZoom();
    QDateTime hoverTime() const { return m_hoverTime; }
    TimeAxisWidget *ruler() const { return m_ruler; }
    LeftTopNameWidget *caption() const { return m_caption; }

signals:
    void hScrollValueChanged(int value);
    void wheelAxis(double delta);
    // Back at level 0 after the ruler's area changed size.
    void zoomReset();

public slots:
    void onSlotSetHScrollValue(int value);
    // Scrolls so that xoffset stands under the pointer's last x on the ruler.
    void onSlotLocateXoffset(double xoffset);
    // Scrolls so that tm's time of day stands at the left edge.
    void onSlotPosToTimeline(const QDateTime &tm);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void press(const QPoint &pos);
    void drag(const QPoint &pos, Qt::MouseButtons buttons);
    void release(const QPoint &pos);
    void pointerOnRuler(const QPoint &rulerPos, const QPoint &globalPos, Qt::MouseButtons buttons);
    void applyZoom();

    LeftTopNameWidget *m_caption = nullptr;
    QScrollArea *m_area = nullptr;
    TimeAxisWidget *m_ruler = nullptr;
    TimeLineZoom m_zoom;
    QPoint m_anchor;
    double m_pointerX = 0;
    QDateTime m_hoverTime;
};
