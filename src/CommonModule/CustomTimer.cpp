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
        emit stopSignal();
        emit deleteLaterSignal();
    }
    m_thread->quit();
    m_thread->wait();
    // The thread's end runs pending deferred deletes; a timer that was never
    // scheduled for deletion is removed here, its thread being gone.
    delete m_timer.data();
    delete m_thread;
}

void CustomTimer::onTimer()
{
    emit TimeOut();
}
