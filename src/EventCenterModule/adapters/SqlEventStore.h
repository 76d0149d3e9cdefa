#ifndef SQLEVENTSTORE_H
#define SQLEVENTSTORE_H

#include "EventStorePort.h"

// The event centre's store in the program: the alarm store.
class SqlEventStore : public EventStorePort
{
public:
    // One for the widgets that are built without a store (it holds no state).
    static EventStorePort *programStore();

    // Makes the alarm store (and its tables) on this thread.
    SqlEventStore();

    bool storeBatch(QList<EventDBInfo> &batch) override;
    bool updateEvent(EventDBInfo &event, bool levelRaised) override;
};

#endif
