// The "linear scan" box: left and right bounds, start and stop of the scan.
#pragma once

#include "LineScanControl.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class PtzLineScanWidget : public QWidget
{
    Q_OBJECT
public:
    // The port goes to m_control; the widget keeps no pointer of its own.
    explicit PtzLineScanWidget(QWidget *parent = nullptr, PtzPort *port = nullptr);

    void setChannel(int device, int channel);
    QPushButton *leftButton() const { return m_left; }
    QPushButton *rightButton() const { return m_right; }
    // Of this button and stopButton() one is hidden, depending on the last successful start or
    // stop.
    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }

public slots:
    void onSlotMakeLeftBound();
    void onSlotMakeRightBound();
    // Calling this directly has the same effect as a click, including the swap of the two buttons.
    void onSlotStartLineScan();
    void onSlotStopLineScan();

private:
    QVBoxLayout *m_layout;
    QHBoxLayout *m_row;
    QPushButton *m_left;
    QPushButton *m_right;
    QPushButton *m_start;
    QPushButton *m_stop;
    LineScanControl m_control;
};
