/*
 * Builds a resizable shadow frame from one picture by cutting it into eight pieces. Each piece
 * keeps its border thickness, and only the edges stretch lengthwise; a null picture draws nothing.
 */
#include "ShadowFramePainter.h"

#include <QPainter>
#include <QPixmap>

void ShadowFramePainter::drawShadow(QPainter &painter, const QPixmap &shadow, int w, int h, const QMargins &borders)
{
    if (shadow.isNull())
        return;
    const int l = borders.left(), t = borders.top(), r = borders.right(), b = borders.bottom();
    const int pw = shadow.width(), ph = shadow.height();
    // With 5-pixel borders, a 210-wide picture and w = 400, the 200 source pixels between the
    // corners stretch to 390.
    painter.drawPixmap(QRect(l, h - b, w - l - r, b), shadow, QRect(l, ph - b, pw - l - r, b));
    painter.drawPixmap(QRect(l, 0, w - l - r, t), shadow, QRect(l, 0, pw - l - r, t));
    painter.drawPixmap(QRect(0, t, l, h - t - b), shadow, QRect(0, t, l, ph - t - b));
    painter.drawPixmap(QRect(w - r, t, r, h - t - b), shadow, QRect(pw - r, t, r, ph - t - b));
    painter.drawPixmap(QRect(w - r, 0, r, t), shadow, QRect(pw - r, 0, r, t));
    painter.drawPixmap(QRect(0, 0, l, t), shadow, QRect(0, 0, l, t));
    painter.drawPixmap(QRect(0, h - b, l, b), shadow, QRect(0, ph - b, l, b));
    painter.drawPixmap(QRect(w - r, h - b, r, b), shadow, QRect(pw - r, ph - b, r, b));
}
