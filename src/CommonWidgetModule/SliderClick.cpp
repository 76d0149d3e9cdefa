/*
 * Moves the handle to the pressed pixel: mousePressEvent measures the track along the slider's
 * orientation, and valueAt converts the offset into a value.
 */
#include "SliderClick.h"

#include <QMouseEvent>

SliderClick::SliderClick(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

int SliderClick::valueAt(int minimum, int maximum, int pos, int length, int current)
{
    if (length <= 0)
        return current;
    // Adding 0.5 before the cast rounds non-negative values to the nearest: range 0 to 100, pos 33
    // of 200 gives 16.5, so 17.
    return static_cast<int>(minimum + double(maximum - minimum) * pos / length + 0.5);
}

void SliderClick::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    const QMargins m = contentsMargins();
    int value;
    if (orientation() == Qt::Horizontal) {
        value = valueAt(minimum(), maximum(), event->pos().x(), width() - m.left() - m.right(), this->value());
    } else {
        // Vertical sliders grow upwards: the top is the maximum.
        const int length = height() - m.top() - m.bottom();
        value = valueAt(minimum(), maximum(), length - event->pos().y(), length, this->value());
    }
    setValue(value);
    emit sliderMoved(value);
}
