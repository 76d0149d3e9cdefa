// A lens control row: minus button, an indicator slider with the lens
// picture on a dotted line, plus button. The buttons report press (0) and
// release (1), through the event queue.
#pragma once

#include <QWidget>

class PTZStatusButton;
class QHBoxLayout;
class QSlider;
class QVBoxLayout;

class Slider : public QWidget
{
    Q_OBJECT
public:
    explicit Slider(QWidget *parent = nullptr);

    void setHandlePictures(const QString &normal, const QString &hover);
    void setSliderToolTip(const QString &text);
    PTZStatusButton *plusButton() const { return m_plus; }
    PTZStatusButton *minusButton() const { return m_minus; }
    QSlider *indicator() const { return m_slider; }

signals:
    void plus(int state);
    void sub(int state);

public slots:
    void plusValueSlot(int on);
    void subValueSlot(int on);
    void plusValueSlot(bool) {}
    void subValueSlot(bool) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PTZStatusButton *m_plus;
    PTZStatusButton *m_minus;
    QSlider *m_slider;
    QHBoxLayout *m_row;
    QVBoxLayout *m_outer;
};
