/*
 * Draws and drives a fixed-size, two-state switch. A left press arms it and the next release flips
 * it; a click on the child arrow button reaches the same toggle(), which stores the new state,
 * turns the arrow and then emits signalExpand.
 */
#include "WindowBindSwitch.h"

#include "TriangleSwitchButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

WindowBindSwitch::WindowBindSwitch(QWidget *parent) : QWidget(parent)
{
    setFixedSize(160, 30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(10);
    auto *label = new QLabel(tr("Bind Details"), this);
    label->setStyleSheet(QStringLiteral("QLabel{background:transparent;border:none;color:#b5b6b8;}"));
    label->setAlignment(Qt::AlignTop);
    m_arrow = new TriangleSwitchButton(this);
    layout->addStretch();
    layout->addWidget(label);
    layout->addWidget(m_arrow);
    layout->addStretch();
    connect(m_arrow, &QPushButton::clicked, this, &WindowBindSwitch::toggle);
}

void WindowBindSwitch::setSwitchStatus(bool expanded)
{
    m_expanded = expanded;
    m_arrow->setUp(expanded);
}

void WindowBindSwitch::toggle()
{
    setSwitchStatus(!m_expanded);
    emit signalExpand(m_expanded);
}

void WindowBindSwitch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void WindowBindSwitch::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_pressed)
        return;
    // Cleared before toggle(), so a slot of signalExpand already finds the press finished and a
    // second release cannot flip the state again.
    m_pressed = false;
    toggle();
}

void WindowBindSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill(QStringLiteral("#333333"));
    p.setPen(fill);
    p.setBrush(fill);
    const int w = width();
    const int h = height();
    // Integer arithmetic: at 160 by 30 the top edge runs from x = 26 to x = 133, the bottom edge
    // from 0 to 160.
    p.drawPolygon(QPolygon({QPoint(w / 6, 0), QPoint(5 * w / 6, 0), QPoint(w, h), QPoint(0, h)}));
}
