/*
 * Draws a button from pictures and makes clicks out of mouse events itself instead of leaving them
 * to QPushButton. The mouse, enter and leave handlers record a state and ask for a repaint;
 * paintEvent then picks the picture for that state. A click needs a left press on the button and a
 * left release inside it.
 */
#include "PushButton.h"

#include "VmsResources.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    initResources();
}

QString PushButton::pictureFor(const QString &base, int state, bool enabled)
{
    // With the base ":/a", Hovered gives ":/a_hover" if that picture loads, else ":/a".
    if (!enabled || state == Normal)
        return base;
    const QString candidate = base + (state == Hovered ? QStringLiteral("_hover") : QStringLiteral("_pressed"));
    return QPixmap(candidate).isNull() ? base : candidate;
}

void PushButton::setPicName(const QString &name)
{
    m_picName = name;
    const QPixmap pixmap(name);
    // The base picture alone sets the size; paintEvent stretches the state pictures to it.
    setFixedSize(pixmap.isNull() ? QSize(0, 0) : pixmap.size());
    update();
}

void PushButton::setTextVisible(bool visible)
{
    m_textVisible = visible;
    update();
}

void PushButton::setUseMask(bool useMask)
{
    m_useMask = useMask;
    update();
}

void PushButton::resetState()
{
    m_state = Normal;
    update();
}

void PushButton::setTextAlignment(int flags)
{
    m_textAlignment = flags | Qt::AlignVCenter;
    update();
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPending = true;
    m_state = Pressed;
    update();
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPending = m_pressPending;
    // A release anywhere ends the press, so a later release inside cannot
    // click without a press of its own.
    m_pressPending = false;
    // The signal goes out last, so a slot that changes the button's state is not overwritten here.
    if (wasPending && rect().contains(event->pos())) {
        m_state = Normal;
        update();
        emit clicked(false);
    }
}

void PushButton::keyPressEvent(QKeyEvent *)
{
}

void PushButton::enterEvent(QEvent *)
{
    m_state = Hovered;
    update();
}

void PushButton::leaveEvent(QEvent *)
{
    m_state = Normal;
    update();
}

void PushButton::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap(pictureFor(m_picName, m_state, isEnabled()));
    if (m_useMask && !pixmap.isNull())
        setMask(pixmap.mask());
    QPainter painter(this);
    if (!pixmap.isNull())
        painter.drawPixmap(rect(), pixmap);
    if (m_textVisible) {
        painter.setFont(font());
        // At a width of 100 the text is centred in the 86 pixels from x = 14, so around x = 57.
        painter.drawText(QRect(TextInset, 0, qMax(0, width() - TextInset), height()), Qt::AlignCenter, text());
    }
}
