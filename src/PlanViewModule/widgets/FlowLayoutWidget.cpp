/*
 * Hosts a FlowLayout and adjusts its own height whenever a widget is added; the background mode
 * decides both the sizing and the fill colour.
 */
#include "FlowLayoutWidget.h"

#include "FlowLayout.h"

#include <QPainter>

FlowLayoutWidget::FlowLayoutWidget(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new FlowLayout(this, 0, 2, 2);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(6, 8, 6, 8);
}

void FlowLayoutWidget::setCardPageStyle()
{
    m_backgroundMode = 0;
    m_layout->setSpacing(10);
    m_layout->setContentsMargins(25, 10, 10, 10);
}

void FlowLayoutWidget::addItemWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
    if (!parentWidget())
        return;
    // With content 300 high in a parent 500 high the result is 500. Mode 1 pins that height, while
    // the card style only resizes and also respects minimumHeight.
    const int h = qMax(m_layout->contentHeight(), parentWidget()->height());
    if (m_backgroundMode == 1)
        setFixedHeight(h);
    else
        resize(width(), qMax(h, minimumHeight()));
}

void FlowLayoutWidget::removeItemWidget(QWidget *widget)
{
    m_layout->removeWidget(widget);
    update();
}

void FlowLayoutWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundMode == 1 ? QColor(QStringLiteral("#e5e5e5")) : QColor(Qt::white));
}
