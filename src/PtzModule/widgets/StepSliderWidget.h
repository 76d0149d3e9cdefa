// The PTZ speed slider: a step slider over the step axis picture.
#pragma once

#include <QWidget>

class MySlider;
class QLabel;
class QVBoxLayout;

class StepSliderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StepSliderWidget(QWidget *parent = nullptr);

    void setValue(int value);
    int value() const;
    MySlider *slider() const { return m_slider; }

signals:
    void valueChanged(int value);

private:
    QVBoxLayout *m_layout;
    QLabel *m_axis;
    MySlider *m_slider;
};
