/*
 * Paints one screen as a filled box with its task count in the middle, and reports a left press
 * with the screen's id. Selection and count can also be set from outside by id, so an owner may
 * send the same call to several boxes and let each decide whether it is meant.
 */
#include "DrawVirtScreen.h"

#include "Utf8Text.h"

#include <QMouseEvent>
#include <QPainter>

DrawVirtScreen::DrawVirtScreen(const VirtualScreenRecord &screen, QWidget *parent)
    : QLabel(parent)
    , m_screen(screen)
{
}

QString DrawVirtScreen::screenId() const
{
    return Utf8Text::read(m_screen.screenID);
}

void DrawVirtScreen::selectIfScreen(const QString &screenId)
{
    // A different id clears the selection, so calling this on a group of boxes moves the mark to
    // the named one.
    m_selected = this->screenId() == screenId;
    update();
}

void DrawVirtScreen::setCountIfScreen(const QString &screenId, int count)
{
    if (this->screenId() != screenId)
        return;
    m_number = count;
    update();
}

void DrawVirtScreen::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    const QColor fill(m_selected ? QStringLiteral("#c7d5e0") : QStringLiteral("#edf1f7"));
    // Pen and brush share the colour, so the box shows no outline.
    p.setPen(fill);
    p.setBrush(fill);
    p.drawRect(rect());
    p.setPen(QPen(QColor(QStringLiteral("#ff0000")), 2));
    const QString text = QString::number(m_number);
    const QFontMetrics fm = p.fontMetrics();
    const int tw = fm.horizontalAdvance(text);
    const int th = fm.height();
    p.drawText(QRect(width() / 2 - tw / 2, height() / 2 - th / 2, tw, th), Qt::AlignCenter, text);
}

void DrawVirtScreen::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Only this box is marked here; others keep their state until selectIfScreen reaches them.
    m_selected = true;
    update();
    emit signalCurrentScreen(screenId());
}

void DrawVirtScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        update();
}
