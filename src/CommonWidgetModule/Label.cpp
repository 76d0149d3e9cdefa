/*
 * Paints the tag's text itself: the text is kept in m_text and not handed to QLabel, whose own
 * painting supplies the style sheet's background and border. The fixed width is worked out again
 * whenever the text changes.
 */
#include "Label.h"

#include <QPainter>

Label::Label(const QString &text, QWidget *parent)
    : QLabel(parent)
    , m_text(text)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedHeight(20);
    setStyleSheet(QStringLiteral("color:#373738;background-color:#c0e7ff;border-style:solid;"
                                 "border-left-width:2px;border-left-color:#0682ec;"));
    // Ten pixels to spare: a text 40 wide makes the label 50 wide, and paintEvent() starts it at x
    // = 5.
    setFixedWidth(fontMetrics().horizontalAdvance(m_text) + 10);
}

void Label::setTagText(const QString &text)
{
    m_text = text;
    setFixedWidth(fontMetrics().horizontalAdvance(m_text) + 10);
    update();
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(3, 0, 3, height());
    painter.setPen(QColor(55, 55, 56));
    painter.setFont(font());
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    // drawText() takes the baseline, not the top: at height 20 it lies at y = 14, a little below
    // the middle.
    painter.drawText((width() - textWidth) / 2, height() / 2 + 4, m_text);
}
