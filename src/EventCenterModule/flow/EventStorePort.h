#ifndef EVENTSTOREPORT_H
#define EVENTSTOREPORT_H

#include "EventDBInfo.h"

#include <QList>

// Where the event centre keeps its events: the alarm store in the program,
// a fake in the tests.
class EventStorePort
{
public:
    virtual ~EventStorePort() = default;
    // All or nothing: alarms with their media rows; on success each record
    // carries its new id, in list order.
    virtual bool storeBatch(QList<EventDBInfo> &batch) = 0;
    // Writes the operator's change; the store announces it on success.
    virtual bool updateEvent(EventDBInfo &event, bool levelRaised) = 0;
};

#endif
