/*
 * Paints a day's ruler by spreading the divisions evenly over the widget's width, so zooming means
 * changing the width, the division count or both. Tick lengths and label texts come from
 * TimeScale, and wheel turns are only reported through wheelAxis().
 */
#include "TimeAxisWidget.h"

#include "TimeLineZoom.h"
#include "TimeScale.h"

#include <QPainter>
#include <QWheelEvent>

TimeAxisWidget::TimeAxisWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFixedHeight(Height);
    setContentsMargins(0, 0, 0, 0);
}

void TimeAxisWidget::setDivisions(int count)
{
    // At least one division, because paintEvent() divides the width by this count.
    m_divisions = qMax(1, count);
    update();
}

void TimeAxisWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QFont f = font();
    f.setPixelSize(10);
    painter.setFont(f);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(103, 103, 103));
    const QFontMetrics metrics(f);
    const int bottom = rect().top() + rect().height();
    const double perDivision = double(width()) / m_divisions;
    // Only the ticks of the exposed part: at level 80 the ruler is tens of
    // thousands of pixels wide.
    const int first = qMax(1, int((event->rect().left() - 40) / perDivision));
    // The 40 pixels each side catch labels that reach in from ticks outside the exposed part. With
    // 100 pixels per division and 500 to 700 exposed, ticks 4 to 8 are drawn. The ticks at both
    // ends of the day are left out.
    const int last = qMin(m_divisions - 1, int((event->rect().right() + 40) / perDivision) + 1);
    for (int i = first; i <= last; ++i) {
        const double x = i * perDivision;
        painter.drawLine(int(x), int(bottom - TimeScale::tickLength(m_divisions, i)), int(x), bottom);
        const QString label = TimeScale::rulerLabel(m_divisions, i);
        if (label.isEmpty())
            continue;
        // Centred on its tick, but kept whole inside the ruler.
        const int labelWidth = metrics.horizontalAdvance(label);
        // A 30 pixel label on a tick at 5 would start at -10 and is moved to 0. The inner qMax
        // keeps the upper bound from going below 0 when the label is wider than the ruler.
        const int left = qBound(0, int(x - labelWidth / 2), qMax(0, width() - labelWidth));
        painter.drawText(left, bottom - 10, label);
    }
}

void TimeAxisWidget::wheelEvent(QWheelEvent *event)
{
    const int direction = TimeLineZoom::wheelDirection(event->angleDelta());
    if (direction != 0)
        emit wheelAxis(direction);
    // Accepted even without a step, so the wheel does not also scroll a parent.
    event->accept();
}
