#pragma once

#include "SlaveDBInfo.h"
#include "SlaveLinkDBInfo.h"
#include "SlaveUserDBInfo.h"

#include <QList>

// Where the sub-stations, their related channels and their users are kept.
// Every write is all or nothing: false leaves the stored rows as they were.
class ISlaveStore
{
public:
    struct Contents
    {
        QList<SlaveDBInfo> slaves;
        QList<SlaveLinkDBInfo> links;
        QList<SlaveUserDBInfo> users;
    };

    virtual ~ISlaveStore() = default;

    // Every row in the order the file returns them; false when unreadable.
    virtual bool load(Contents &out) = 0;
    // Deletes the rows of replacedId (0 for none) and inserts the sub-station
    // with its links and users, in one transaction.
    virtual bool write(int replacedId, const SlaveDBInfo &slave, const QList<SlaveLinkDBInfo> &links,
                       const QList<SlaveUserDBInfo> &users) = 0;
    // Deletes a sub-station with its links and users.
    virtual bool remove(int id) = 0;
    // Deletes the links to these channel keys, of every sub-station.
    virtual bool removeLinks(const QList<int> &channelKeys) = 0;
};
