/*
 * Builds a small fixed-size, application-modal window whose slider reports each change at once and
 * whose two buttons end it. Save sends the slider's value, Cancel sends a signal without one, and
 * both then close the window. The dialog keeps no angle besides the slider's, so applying or
 * restoring an angle is up to the receiver of its signals.
 */
#include "RotateWidget.h"

#include "WindowTranslucency.h"

#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOption>

RotateWidget::RotateWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the dialog, so a pointer kept elsewhere has to be cleared on destroyed().
    setAttribute(Qt::WA_DeleteOnClose);
    WindowTranslucency::applyTo(this);
    setFixedSize(130, 55);
    setStyleSheet(QStringLiteral("QWidget{border-radius: 3px;}"));

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setGeometry(3, 5, 124, 15);
    m_slider->setRange(0, 359);
    const QString buttonStyle = QStringLiteral(
        "QPushButton{ border:1px solid #888888; border-radius: 3;color:#383838;background:#c8c9cd; }"
        "QPushButton::hover{ color:#333333;background:#888888; }");
    m_save = new QPushButton(tr("Save"), this);
    m_save->setGeometry(13, 27, 50, 24);
    m_save->setStyleSheet(buttonStyle);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setGeometry(67, 27, 50, 24);
    m_cancel->setStyleSheet(buttonStyle);

    connect(m_slider, &QSlider::valueChanged, this, &RotateWidget::signalValueChanged);
    connect(m_save, &QPushButton::clicked, this, [this] {
        emit signalSave(m_slider->value());
        close();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        emit signalNotSave();
        close();
    });
}

void RotateWidget::setValue(int degrees)
{
    // Keeps the slider from sending the value back as signalValueChanged. The slider clamps to its
    // range: 360 becomes 359.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(degrees);
}

void RotateWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent() has to draw this primitive for its style sheet
    // to show.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    const QColor frame(QStringLiteral("#888888"));
    const QColor ground(QStringLiteral("#f1f1f1"));
    // Opaque, the rounded corners would show what the window system leaves there.
    WindowTranslucency::paintOpaqueFrame(painter, this, ground, frame);
    painter.setPen(frame);
    painter.setBrush(ground);
    // The pen runs along the outline, so 130 by 55 is drawn as 129 by 54 to keep the right and
    // bottom edges inside.
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 2, 2);
    QWidget::paintEvent(event);
}
