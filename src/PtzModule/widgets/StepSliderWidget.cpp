/*
 * Stacks a slider on top of an axis picture and takes its fixed size from the two pixmaps. Values
 * pass straight through to the inner slider, and its valueChanged is forwarded as this widget's
 * own signal, so users need not know the inner slider.
 */
#include "StepSliderWidget.h"

#include "MySlider.h"
#include "PtzPictures.h"

#include <QLabel>
#include <QVBoxLayout>

StepSliderWidget::StepSliderWidget(QWidget *parent)
    : QWidget(parent)
{
    // Must come before the pixmaps are loaded, since they are looked up among the pictures
    // registered here.
    PtzPictures::init();
    const QPixmap axis(QStringLiteral(":/ptz/step_axis_two"));
    const QPixmap cursor(QStringLiteral(":/ptz/step_cursor"));
    // A picture that cannot be loaded gives a null pixmap, and a fixed number takes its place.
    // With both absent the widget measures 121 by 18 + 7 = 25.
    const int axisHeight = axis.isNull() ? 7 : axis.height();
    const int cursorHeight = cursor.isNull() ? 18 : cursor.height();
    const int width = axis.isNull() ? 121 : axis.width();

    m_slider = new MySlider(Qt::Horizontal, this);
    m_slider->setFixedHeight(cursorHeight);
    m_slider->setPixmaps(nullptr, &cursor, &cursor);
    // Under the program's style sheet the slider is drawn by the sheet: give
    // it the same pictures there.
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider{border:none;background:transparent;}"
        "QSlider::groove:horizontal{border:none;background:transparent;height:%1px;}"
        "QSlider::sub-page:horizontal,QSlider::add-page:horizontal{background:transparent;border:none;}"
        "QSlider::handle:horizontal{image:url(:/ptz/step_cursor);border:none;background:transparent;"
        "width:%2px;margin:0px;}").arg(cursorHeight).arg(cursor.isNull() ? 10 : cursor.width()));
    m_axis = new QLabel(this);
    m_axis->setPixmap(axis);
    m_axis->setFixedHeight(axisHeight);

    m_layout = new QVBoxLayout(this);
    // No spacing or margins, so that the two heights add up exactly to the fixed size set below.
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_slider);
    m_layout->addWidget(m_axis);
    setFixedSize(width, cursorHeight + axisHeight);

    connect(m_slider, &MySlider::valueChanged, this, &StepSliderWidget::valueChanged);
}

void StepSliderWidget::setValue(int value)
{
    m_slider->setValue(value);
}

int StepSliderWidget::value() const
{
    return m_slider->value();
}
