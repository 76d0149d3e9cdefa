#pragma once

#include "BusyCycle.h"

#include <QDialog>
#include <QTimer>

// Round modal wait indicator; reports connectTimeout every thirty seconds
// until it is stopped.
class BusyWidget : public QDialog
{
    Q_OBJECT

public:
    explicit BusyWidget(QWidget *parent = nullptr);

    void start(int intervalMs);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void connectTimeout();

public slots:
    void changePicture();

private:
    QTimer m_timer;
    BusyCycle m_cycle;
};
