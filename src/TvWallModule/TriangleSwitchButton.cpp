/*
 * Draws a small grey triangle in place of the button's own look; setUp stores the direction and
 * requests the repaint in which paintEvent reads it.
 */
#include "TriangleSwitchButton.h"

#include <QPainter>
#include <QPolygon>

TriangleSwitchButton::TriangleSwitchButton(QWidget *parent) : QPushButton(parent)
{
    setFixedSize(13, 10);
    setStyleSheet(QStringLiteral("QPushButton{ border:none;background:transparent; }"));
}

void TriangleSwitchButton::setUp(bool up)
{
    m_up = up;
    update();
}

void TriangleSwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#b5b6b8")));
    // The last pixel lies at size minus one: 13 x 10 gives x from 0 to 12 with the tip at 6.
    const int w = width() - 1;
    const int h = height() - 1;
    QPolygon arrow;
    if (m_up)
        arrow << QPoint(0, h) << QPoint(w, h) << QPoint(w / 2, 0);
    else
        arrow << QPoint(0, 0) << QPoint(w, 0) << QPoint(w / 2, h);
    p.drawPolygon(arrow);
}
