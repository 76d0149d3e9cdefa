// The pop-up volume slider of the grid (0 to 100).
#pragma once

#include <QSlider>

class VolumeSlider : public QSlider
{
    Q_OBJECT
public:
    explicit VolumeSlider(Qt::Orientation orientation, QWidget *parent = nullptr);
};
