/*
 * Keeps a hollow rectangle above a video surface by making the widget exactly as large as the
 * band. showBand moves, raises and shows it, and paintEvent then only strokes the widget's own
 * edge.
 */
#include "SurfaceOverlay.h"

#include <QPainter>

SurfaceOverlay::SurfaceOverlay(QWidget *surface) : QWidget(surface)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SurfaceOverlay::showBand(const QRect &r, const QColor &colour, qreal penWidth)
{
    if (r.isEmpty()) {
        hideBand();
        return;
    }
    m_band = r;
    m_colour = colour;
    m_penWidth = penWidth;
    setGeometry(r);
    raise();
    show();
    update();
}

void SurfaceOverlay::hideBand()
{
    m_band = QRect();
    resize(0, 0);
    hide();
}

void SurfaceOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QPen pen(m_colour);
    pen.setWidthF(m_penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal half = m_penWidth / 2;
    // The pen is centred on its path, so a width of 3 needs a 1.5 pixel inset to keep the outer
    // half from being clipped.
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
