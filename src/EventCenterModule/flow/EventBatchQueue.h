#ifndef EVENTBATCHQUEUE_H
#define EVENTBATCHQUEUE_H

#include "EventDBInfo.h"

#include <QList>
#include <QMutex>

class EventStorePort;

// Alarms collected between two drains and stored as one batch. A batch the
// store refuses stays for the next drain (at most maxRetained alarms, the
// oldest go first), so no event is shown with an id the store never gave.
class EventBatchQueue
{
public:
    static constexpr int DefaultMaxRetained = 10000;

    explicit EventBatchQueue(EventStorePort &store, int maxRetained = DefaultMaxRetained);

    void append(const EventDBInfo &event);
    // Stores what was collected (and what an earlier drain could not store);
    // the stored records with their ids in arrival order, empty on failure.
    QList<EventDBInfo> drain();
    int pendingCount() const;
    // Alarms given up because the store kept failing.
    int droppedCount() const { return m_dropped; }

private:
    EventStorePort &m_store;
    const int m_maxRetained;
    mutable QMutex m_mutex;
    QList<EventDBInfo> m_queue;
    // Only the draining thread touches these.
    QList<EventDBInfo> m_retained;
    int m_dropped = 0;
};

#endif
