#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>

class QThread;
class QTimer;

// A repeating timer that runs in a thread of its own, so that its ticks keep
// their pace while the GUI thread is busy. Receivers on the GUI thread get
// TimeOut as a queued call. A tick is emitted only when the previous one has
// been handled there: ticks never pile up behind a busy GUI thread, and its
// other timers run between them.
class CustomTimer : public QObject
{
    Q_OBJECT
public:
    explicit CustomTimer(QObject *parent = nullptr);
    ~CustomTimer() override;

signals:
    // Start and stop return once the timer has changed state in its thread.
    void startSignal(int nMsc);
    void stopSignal();
    void TimeOut();
    void deleteLaterSignal();

public slots:
    // Runs in the timer's thread.
    void onTimer();

private:
    QThread *m_thread = nullptr;
    QPointer<QTimer> m_timer;
    // Set while a tick waits for the thread this object lives in.
    std::atomic<bool> m_tickInFlight{false};
};
