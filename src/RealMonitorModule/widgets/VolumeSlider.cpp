/*
 * A slider fixed at 20 by 80 pixels, without a window frame.
 */
#include "VolumeSlider.h"

VolumeSlider::VolumeSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(20, 80);
    setTickInterval(1);
    setRange(0, 100);
}
