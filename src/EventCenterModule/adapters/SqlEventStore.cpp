#include "SqlEventStore.h"

#include "SqlEventDatabase.h"

EventStorePort *SqlEventStore::programStore()
{
    static SqlEventStore store;
    return &store;
}

SqlEventStore::SqlEventStore()
{
    SqlEventDatabase::instance();
}

bool SqlEventStore::storeBatch(QList<EventDBInfo> &batch)
{
    // One transaction: an alarm is never stored without its picture row.
    // Through a connection of the calling thread (the writer's), which
    // waits while the store is released or its file replaced.
    return SqlEventDatabase::storeAlarmBatch(batch);
}

bool SqlEventStore::updateEvent(EventDBInfo &event, bool levelRaised)
{
    return SqlEventDatabase::instance()->updateAlarm(event, levelRaised);
}
