/*
 * Paints the compass at its picture's own size and reports presses by zone.
 */
#include "Compass.h"

#include <QMouseEvent>
#include <QPainter>

// m_picture is declared before m_zones, so its size is known when the zones are built.
Compass::Compass(QWidget *parent)
    : QWidget(parent), m_picture(QStringLiteral(":/emap/compass")), m_zones(m_picture.size())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(m_picture.size());
}

void Compass::mousePressEvent(QMouseEvent *event)
{
    const int direction = m_zones.directionAt(event->pos());
    if (direction != CompassZones::None)
        emit signalDirection(direction);
    QWidget::mousePressEvent(event);
}

// Left empty, this keeps the move accepted, so it does not go on to the parent.
void Compass::mouseMoveEvent(QMouseEvent *) {}

void Compass::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, m_picture.width(), m_picture.height()), m_picture);
}
