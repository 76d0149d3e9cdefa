/*
 * Runs the queue's drain on a private thread by posting calls to a worker object that lives there,
 * and posts the stored records back to the owner's thread. The draining flag is touched only on
 * the owner's side, so it needs no lock. After finish there is no worker, and drain stores
 * directly.
 */
#include "EventBatchWriter.h"

#include "EventBatchQueue.h"

EventBatchWriter::EventBatchWriter(EventBatchQueue &queue, Stored stored, QObject *parent)
    : QObject(parent), m_queue(queue), m_stored(std::move(stored))
{
    m_thread.setObjectName(QStringLiteral("event batches"));
    // Has no parent, because Qt refuses to move an object with a parent to another thread.
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

EventBatchWriter::~EventBatchWriter()
{
    finish();
}

void EventBatchWriter::drain()
{
    if (!m_worker) {
        // The callback is not run on this path.
        m_queue.drain();
        return;
    }
    if (m_draining)
        return;
    m_draining = true;
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            const QList<EventDBInfo> stored = m_queue.drain();
            // Dropped with this object when it is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, stored] {
                    // Cleared before the callback, so the callback may itself ask for the next
                    // drain.
                    m_draining = false;
                    if (m_stored)
                        m_stored(stored);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Must not run on the worker's thread, where the blocking call would deadlock. Records stored by
// this last drain are not passed to the callback.
void EventBatchWriter::finish()
{
    // A second call, such as the destructor's after an explicit finish, has nothing left to do.
    if (!m_worker)
        return;
    // Queued behind a drain under way: alarms that came since are stored too.
    QMetaObject::invokeMethod(m_worker, [this] { m_queue.drain(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
    m_worker = nullptr;
    m_draining = false;
}
