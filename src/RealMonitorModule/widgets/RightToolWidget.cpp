/*
 * Draws one-pixel grey lines down the left and right edges and along the bottom; the top stays
 * open, and the margins keep a layout clear of them.
 */
#include "RightToolWidget.h"

#include <QPainter>

RightToolWidget::RightToolWidget(QWidget *parent)
    : QWidget(parent)
{
    setContentsMargins(1, 0, 1, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RightToolWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(QStringLiteral("#c7caca")));
    const int r = width() - 1;
    const int b = height() - 1;
    p.drawLine(0, 0, 0, b);
    p.drawLine(r, 0, r, b);
    p.drawLine(0, b, r, b);
}
