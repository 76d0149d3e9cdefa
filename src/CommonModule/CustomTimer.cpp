#include "CustomTimer.h"

#include <QThread>
#include <QTimer>

CustomTimer::CustomTimer(QObject *parent)
    : QObject(parent)
{
    m_thread = new QThread;
    auto *timer = new QTimer;
    m_timer = timer;
    timer->setSingleShot(false);
    m_thread->start(QThread::InheritPriority);
    timer->moveToThread(m_thread);

    connect(timer, &QTimer::timeout, this, &CustomTimer::onTimer, Qt::DirectConnection);
    connect(this, &CustomTimer::startSignal, timer, QOverload<int>::of(&QTimer::start),
            Qt::BlockingQueuedConnection);
    connect(this, &CustomTimer::stopSignal, timer, &QTimer::stop, Qt::BlockingQueuedConnection);
    connect(this, &CustomTimer::deleteLaterSignal, timer, &QObject::deleteLater);
}

CustomTimer::~CustomTimer()
{
    if (m_thread->isRunning()) {
        // The timer is stopped and deleted in its own thread, and only then
        // does the thread end: no deferred deletion or queued call of it is
        // left to race with the thread's end.
        if (QTimer *timer = m_timer.data())
            QMetaObject::invokeMethod(timer, [timer] { delete timer; }, Qt::BlockingQueuedConnection);
    }
    m_thread->quit();
    m_thread->wait();
    // A timer whose thread never ran is removed here.
    delete m_timer.data();
    delete m_thread;
}

void CustomTimer::onTimer()
{
    if (m_tickInFlight.exchange(true))
        return;
    emit TimeOut();
    // Posted after the queued TimeOut calls, so it runs once they have run.
    QMetaObject::invokeMethod(this, [this] { m_tickInFlight.store(false); }, Qt::QueuedConnection);
}
