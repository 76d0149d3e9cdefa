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
    return SqlEventDatabase::instance()->addAlarmsWithMedia(batch);
}

bool SqlEventStore::updateEvent(EventDBInfo &event, bool levelRaised)
{
    return SqlEventDatabase::instance()->updateAlarm(event, levelRaised);
}
