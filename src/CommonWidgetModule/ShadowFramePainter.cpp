#include "ShadowFramePainter.h"

#include <QPainter>
#include <QPixmap>

void ShadowFramePainter::drawShadow(QPainter &painter, const QPixmap &shadow, int w, int h)
{
    if (shadow.isNull())
        return;
    painter.drawPixmap(QRect(5, h - 5, w - 10, 5), shadow, QRect(5, 356, 673, 5));
    painter.drawPixmap(QRect(5, 0, w - 10, 5), shadow, QRect(5, 0, 673, 5));
    painter.drawPixmap(QRect(0, 5, 5, h - 10), shadow, QRect(0, 5, 5, 351));
    painter.drawPixmap(QRect(w - 5, 5, 5, h - 10), shadow, QRect(678, 5, 5, 351));
    painter.drawPixmap(QRect(w - 5, 0, 5, 5), shadow, QRect(678, 0, 5, 5));
    painter.drawPixmap(QRect(0, 0, 5, 5), shadow, QRect(0, 0, 5, 5));
    painter.drawPixmap(QRect(0, h - 5, 5, 5), shadow, QRect(0, 356, 5, 5));
    painter.drawPixmap(QRect(w - 5, h - 5, 5, 5), shadow, QRect(678, 356, 5, 5));
}
