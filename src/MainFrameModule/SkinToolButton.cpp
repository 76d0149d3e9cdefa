/*
 * Puts a picture button and a label in one row and joins two click sources in one signal: the
 * picture's own click, passed on queued, and a left press on the rest of the widget, emitted at
 * once.
 */
#include "SkinToolButton.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

SkinToolButton::SkinToolButton(QWidget *parent) : QWidget(parent)
{
    m_button = new PushButton(this);
    m_picName = QStringLiteral(":/toolWidget/user");
    m_button->setPicName(m_picName);

    m_label = new QLabel(this);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    font.setWeight(50);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color:#6a7272"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    row->addWidget(m_button, 0, Qt::AlignHCenter);
    row->addWidget(m_label, 0, Qt::AlignHCenter);

    // Queued: the page a click opens is built after the button has finished its own click.
    connect(m_button, &PushButton::clicked, this, &SkinToolButton::clicked, Qt::QueuedConnection);
}

void SkinToolButton::setPicName(const QString &name)
{
    m_picName = name;
    m_button->setPicName(name);
}

void SkinToolButton::setText(const QString &text)
{
    m_text = text;
    m_label->setText(text);
}

void SkinToolButton::mousePressEvent(QMouseEvent *event)
{
    // The base class ignores the press, so it normally travels on to the parent widget once this
    // handler returns; clicked() has been emitted by then.
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
