// The playback progress slider with its two time labels.
#pragma once

#include <QWidget>

class QLabel;
class SliderClick;

// Owners work through the setters and listen to sliderMoved; the inner slider stays a child of
// this widget.
class PlayControlSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PlayControlSlider(QWidget *parent = nullptr);

    void setRange(int min, int max);
    void setValue(int value);
    int value() const;
    void setCurrentTimeText(const QString &text);
    void setTotalTimeText(const QString &text);
    QString currentTimeText() const;
    QString totalTimeText() const;
    SliderClick *slider() const { return m_slider; }

    // Seconds as "hh:mm:ss".
    static QString timeText(int seconds);

signals:
    // Carries the slider's value, both for drags and for onSlotSliderClick(), so one connection
    // serves both.
    void sliderMoved(int value);

private slots:
    void onSlotSliderClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Set once in the constructor, so the methods use them without null checks.
    QLabel *m_current = nullptr;
    QLabel *m_total = nullptr;
    SliderClick *m_slider = nullptr;
};
