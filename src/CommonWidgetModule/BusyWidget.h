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
    // Centres the indicator over area, moved by shift. Its window flags make
    // it a child of its parent, not a window: it is placed in the parent's
    // coordinates then, and goes out of sight with the page it waits for.
    // Made without a parent, it is a window, kept on the area's screen.
    void placeCentred(const QWidget *area, const QPoint &shift = QPoint());

signals:
    void connectTimeout();

public slots:
    void changePicture();

private:
    QTimer m_timer;
    BusyCycle m_cycle;
};
