// The small split popup of the control bar's playback look.
#pragma once

#include <QWidget>

class QPushButton;

class WindowSplitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WindowSplitWidget(QWidget *parent = nullptr);
    QPushButton *button(int i) const { return m_buttons.value(i); }

signals:
    void signalSplitWnd(int num);

public slots:
    void onSlotButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPushButton *> m_buttons;
};
