/*
 * Paints one chart bar: fills the rectangle Qwt hands over, then writes the value at its top edge
 * or just above it, as HistogramRules decides.
 */
#include "ColumnSymbol.h"

#ifdef VMS_HAVE_QWT

#include "HistogramRules.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

ColumnSymbol::ColumnSymbol(const QColor &colour, double value, double maximum)
    : QwtColumnSymbol(QwtColumnSymbol::Box), m_maximum(maximum), m_value(value), m_colour(colour)
{
}

void ColumnSymbol::draw(QPainter *painter, const QwtColumnRect &rect) const
{
    const QRectF r = rect.toRect();
    // A rectangle without width or height gets neither fill nor text.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillRect(r, m_colour);
    painter->restore();

    const int fontHeight = QFontMetrics(QApplication::font()).height();
    QRect textRect(int(r.left()), int(r.top()), int(r.width()), int(r.height()));
    if (HistogramRules::labelAbove(m_maximum, fontHeight, m_value)) {
        painter->setPen(Qt::black);
        // Raising the top and adding the same height keeps the bottom edge in place, so AlignTop
        // writes the text just above the bar.
        textRect = QRect(textRect.left(), textRect.top() - fontHeight, textRect.width(),
                         textRect.height() + fontHeight);
    } else {
        painter->setPen(Qt::white);
    }
    painter->drawText(textRect, Qt::AlignTop | Qt::AlignHCenter, HistogramRules::valueText(m_value));
    painter->setPen(Qt::black);
}

#endif
