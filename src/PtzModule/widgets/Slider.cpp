/*
 * Puts a disabled slider between a minus and a plus button and reports the buttons' states as sub
 * and plus. A button's int signal goes through a queued connection to a slot, which emits the
 * row's own signal. The slider is pure decoration: its value is set once and its handle shows the
 * lens picture. An event filter draws the dotted line beneath that handle.
 */
#include "Slider.h"

#include "PTZStatusButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

Slider::Slider(QWidget *parent)
    : QWidget(parent)
{
    // The skin's own slider look (filled groove and page, a round framed
    // handle with a margin) would paint over the dotted line and clip the
    // lens picture; the row's sheet comes before the skin's for its slider.
    // Set before the children are made, so each is styled once.
    setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal, QSlider::sub-page:horizontal, QSlider::add-page:horizontal"
        "{ background:transparent;border-radius:0px; }"
        "QSlider::handle:horizontal{ margin:0px;border:none;border-radius:0px; }"));
    m_plus = new PTZStatusButton(this);
    m_plus->setFixedSize(24, 24);
    m_plus->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:hidden;background-image:url(:/ptz/ptz_plus);}"
        "QPushButton:hover{border-style:hidden;background-image:url(:/ptz/ptz_plus_hover);}"
        "QPushButton:pressed{border-style:hidden;background-image:url(:/ptz/ptz_plus_pressed);}"));
    m_minus = new PTZStatusButton(this);
    m_minus->setFixedSize(24, 24);
    m_minus->setStyleSheet(QStringLiteral(
        "QPushButton{border-style:hidden;background-image:url(:/ptz/ptz_substract);}"
        "QPushButton:hover{border-style:hidden;background-image:url(:/ptz/ptz_substract_hover);}"
        "QPushButton:pressed{border-style:hidden;background-image:url(:/ptz/ptz_substract_pressed);}"));
    m_slider = new QSlider(Qt::Horizontal, this);
    // Disabled, so the mouse cannot drag the handle away from the middle: 6 has five steps on
    // either side within 1 to 11.
    m_slider->setEnabled(false);
    m_slider->setRange(1, 11);
    m_slider->setValue(6);
    m_slider->setTickInterval(1);
    m_slider->setFixedHeight(26);
    m_slider->installEventFilter(this);
    // Empty paths select the default picture, so the handle has one even if the owner sets none.
    setHandlePictures(QString(), QString());

    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    m_row->addWidget(m_minus);
    m_row->addWidget(m_slider);
    m_row->addWidget(m_plus);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->addLayout(m_row);

    // The int overload has to be named, because the slot also has a bool overload that does
    // nothing. Queued delivery lets the button finish its own event handling before anyone reacts
    // to the press.
    connect(m_plus, QOverload<int>::of(&PTZStatusButton::clicked), this,
            QOverload<int>::of(&Slider::plusValueSlot), Qt::QueuedConnection);
    connect(m_minus, QOverload<int>::of(&PTZStatusButton::clicked), this,
            QOverload<int>::of(&Slider::subValueSlot), Qt::QueuedConnection);
}

// Replaces the slider's whole sheet on each call, so rules added to it elsewhere are lost. An
// empty path falls back to the aperture picture, separately for normal and hover.
void Slider::setHandlePictures(const QString &normal, const QString &hover)
{
    const QString n = normal.isEmpty() ? QStringLiteral(":/ptz/ptz_aperture") : normal;
    const QString h = hover.isEmpty() ? QStringLiteral(":/ptz/ptz_aperture") : hover;
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider{ border:none;height:26px; }"
        "QSlider::groove:horizontal{ border:none;height:26px; }"
        "QSlider::sub-page:horizontal{ border:none; }"
        "QSlider::add-page:horizontal{ border:none; }"
        "QSlider::handle:horizontal{ background:url(%1);width:26px;height:26px; }"
        "QSlider::handle:horizontal:hover{ background:url(%2); }"
        "QSlider::handle:horizontal:disabled{ border:none; }").arg(n, h));
}

void Slider::setSliderToolTip(const QString &text)
{
    m_slider->setToolTip(text);
}

void Slider::plusValueSlot(int on)
{
    emit plus(on);
}

void Slider::subValueSlot(int on)
{
    emit sub(on);
}

// The filter sees the paint event before the slider does, so the line is drawn first and the
// handle is painted over it. The event is then passed on; returning true would keep the slider
// from painting itself.
bool Slider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::Paint) {
        // The painter must end with this block, since the slider opens its own on the same widget
        // right afterwards.
        QPainter p(m_slider);
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        // At the fixed height of 26 the line runs at y = 13, through the middle of the handle.
        const int y = m_slider->height() / 2;
        p.drawLine(0, y, m_slider->width(), y);
    }
    return QWidget::eventFilter(watched, event);
}
