#pragma once

#include <QSlider>

// Slider that jumps straight to the clicked position.
class SliderClick : public QSlider
{
    Q_OBJECT

public:
    explicit SliderClick(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Value for a press at pos along a track of the given length (pixels);
    // no track (length 0 or less) keeps the current value.
    static int valueAt(int minimum, int maximum, int pos, int length, int current);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
