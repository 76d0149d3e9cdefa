// The cruise timer of one channel key: a QTimer that reports its key.
#pragma once

#include "PtzTimer.h"

#include <QTimer>

class CruiseTimer : public QTimer, public PtzTimer
{
    Q_OBJECT
public:
    explicit CruiseTimer(int id, QObject *parent = nullptr);

    int id() const { return m_id; }

    void start(int ms) override { QTimer::start(ms); }
    void setInterval(int ms) override;
    void stop() override { QTimer::stop(); }
    bool isActive() const override { return QTimer::isActive(); }
    int interval() const override { return QTimer::interval(); }

signals:
    void timeout(int id);

private slots:
    void timeoutSlot();

private:
    int m_id;
};
