/*
 * Shows one of three pictures and cuts the widget to that picture's opaque pixels. Enter, leave
 * and release go through updateShape(), which sets size and mask, while paintEvent() picks the
 * picture to draw from m_hovered and m_isPressed.
 */
#include "IrRegularButton.h"

#include "VmsResources.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

IrRegularButton::IrRegularButton(QWidget *parent)
    : QWidget(parent)
{
    initResources();
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NativeWindow);
}

void IrRegularButton::setPictures(const QString &normal, const QString &hover, const QString &pressed)
{
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    updateShape(m_normal);
}

void IrRegularButton::updateShape(const QString &name)
{
    m_shape.load(name, nullptr, Qt::ThresholdDither | Qt::AvoidDither);
    // A picture that does not load shrinks the button to nothing and drops the old mask, so no
    // stale shape stays behind.
    if (m_shape.isNull()) {
        setFixedSize(0, 0);
        clearMask();
    } else {
        setFixedSize(m_shape.size());
        setMask(m_shape.mask());
    }
    update();
}

void IrRegularButton::enterEvent(QEvent *)
{
    setCursor(Qt::PointingHandCursor);
    m_hovered = true;
    updateShape(m_isPressed ? m_pressed : m_hover);
}

void IrRegularButton::leaveEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
    m_hovered = false;
    updateShape(m_normal);
}

void IrRegularButton::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_isPressed = true;
        emit mouseClicked(0);
    }
    // A press only repaints: size and mask stay as they were until the next updateShape().
    update();
}

void IrRegularButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_isPressed = false;
    updateShape(m_hover);
    // The position is not tested, so a left release outside the button sends 1 too, and a receiver
    // that started something at 0 gets its stop.
    emit mouseClicked(1);
}

void IrRegularButton::paintEvent(QPaintEvent *)
{
    const QString &name = m_hovered ? (m_isPressed ? m_pressed : m_hover) : m_normal;
    const QPixmap pixmap(name);
    QPainter painter(this);
    if (!pixmap.isNull())
        painter.drawPixmap(0, 0, pixmap);
}
