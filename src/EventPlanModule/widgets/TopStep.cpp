/*
 * Paints a row of step boxes and turns mouse clicks into step changes. TopStepLayout holds the
 * names, rectangles and current step; this widget passes it sizes and left-button positions, then
 * repaints from what it returns.
 */
#include "TopStep.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {
const QColor kStepBlue(0x42, 0x9b, 0xe8);
}

TopStep::TopStep(QWidget *parent) : QWidget(parent) {}

void TopStep::setSteps(const QStringList &names)
{
    m_layout.setSteps(names, size());
    update();
}

void TopStep::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_layout.press(event->pos());
}

void TopStep::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A negative result means no step was clicked, so there is neither a repaint nor a signal.
    const int step = m_layout.release(event->pos());
    if (step < 0)
        return;
    update();
    emit click(step);
}

void TopStep::resizeEvent(QResizeEvent *event)
{
    m_layout.resize(event->size());
    QWidget::resizeEvent(event);
}

void TopStep::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QList<QRect> rects = m_layout.rects();
    if (rects.isEmpty())
        return;
    p.setPen(kStepBlue);
    for (const QRect &r : rects)
        p.drawRect(r);
    const QRect cur = m_layout.currentRect();
    p.fillRect(cur, kStepBlue);
    const int cx = cur.center().x();
    // QRect::bottom() is one pixel short of the edge, hence the + 1. The white triangle has its
    // tip 9 pixels above that edge and cuts a notch into the current step.
    const int bottom = cur.bottom() + 1;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(cx, bottom - 9), QPoint(cx - 7, bottom + 2), QPoint(cx + 7, bottom + 2)}));
    const QFontMetrics fm(font());
    const QStringList names = m_layout.steps();
    for (int i = 0; i < rects.size(); ++i) {
        const QRect &r = rects.at(i);
        p.setPen(i == m_layout.current() ? QColor(Qt::white) : kStepBlue);
        // Centres the name: a 40-pixel text in a 100-pixel box starts 30 pixels in.
        const int x = r.left() + (r.width() - fm.horizontalAdvance(names.at(i))) / 2;
        p.drawText(x, r.top() + (fm.height() + r.height()) / 2 - 2, names.at(i));
    }
}
