/*
 * Collects alarms from append under a mutex and hands them to the store in one batch when drain is
 * called. A refused batch moves to a retained list, which the next drain puts in front of the
 * newer alarms.
 */
#include "EventBatchQueue.h"

#include "EventStorePort.h"

#include <QDebug>
#include <QMutexLocker>

// A limit of zero or less is raised to 1.
EventBatchQueue::EventBatchQueue(EventStorePort &store, int maxRetained)
    : m_store(store), m_maxRetained(qMax(1, maxRetained))
{
}

void EventBatchQueue::append(const EventDBInfo &event)
{
    QMutexLocker lock(&m_mutex);
    m_queue.append(event);
}

int EventBatchQueue::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size() + m_retained.size();
}

QList<EventDBInfo> EventBatchQueue::drain()
{
    QList<EventDBInfo> batch;
    {
        // The lock covers only the swap, so append never waits for the store.
        QMutexLocker lock(&m_mutex);
        batch.swap(m_queue);
    }
    if (!m_retained.isEmpty()) {
        // Retained alarms are older, so they go first to keep arrival order.
        batch = m_retained + batch;
        m_retained.clear();
    }
    if (batch.isEmpty())
        return batch;
    if (m_store.storeBatch(batch))
        return batch;

    // With a limit of 10000, a refused batch of 10050 loses its 50 oldest.
    const int excess = batch.size() - m_maxRetained;
    if (excess > 0) {
        batch.erase(batch.begin(), batch.begin() + excess);
        m_dropped += excess;
    }
    qWarning() << "EventBatchQueue: storing" << batch.size() << "alarms failed; kept for the next drain"
               << (excess > 0 ? QStringLiteral("(%1 oldest given up)").arg(excess) : QString());
    // No id from the failed attempt may stay on a record that will be stored again.
    for (EventDBInfo &e : batch)
        e.id = 0;
    m_retained = batch;
    return {};
}
