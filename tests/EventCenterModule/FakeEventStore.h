// The event centre's store in the tests: hands out ids in order, can refuse
// batches, and records every batch and update.
#pragma once

#include "EventStorePort.h"

#include <QThread>

#include <functional>

class FakeEventStore : public EventStorePort
{
public:
    bool storeBatch(QList<EventDBInfo> &batch) override
    {
        batchThread = QThread::currentThread();
        if (beforeBatch)
            beforeBatch();
        ++batchCalls;
        if (failBatches > 0) {
            --failBatches;
            for (EventDBInfo &e : batch)
                e.id = 0;
            return false;
        }
        for (EventDBInfo &e : batch)
            e.id = ++lastId;
        batches.append(batch);
        return true;
    }
    bool updateEvent(EventDBInfo &event, bool levelRaised) override
    {
        if (failUpdates) {
            ++failedUpdates;
            return false;
        }
        updates.append(event);
        raisedFlags.append(levelRaised);
        if (onUpdate)
            onUpdate(event);
        return true;
    }

    int failBatches = 0;
    // While set, every update is refused (a store write that failed).
    bool failUpdates = false;
    int failedUpdates = 0;
    int batchCalls = 0;
    int lastId = 0;
    QList<QList<EventDBInfo>> batches;
    QList<EventDBInfo> updates;
    QList<bool> raisedFlags;
    // The thread of the last batch, and what runs before a batch is stored
    // (a slow disk sync).
    QThread *batchThread = nullptr;
    std::function<void()> beforeBatch;
    // What the store announces after an update (the changed-event signal).
    std::function<void(const EventDBInfo &)> onUpdate;
};
