#pragma once

#include "SlaveDBInfo.h"

#include <QList>
#include <QObject>
#include <QString>

// What the pages built before the administration module (TV walls, event
// plans, face views) read of the sub-stations. The sub-station manager
// implements it and the shell installs it at start-up; until then the
// installed lookup lists nothing.
class SubStationLookup : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The installed lookup, or the empty one; never null.
    static SubStationLookup *instance();
    // nullptr puts the empty lookup back. The lookup must outlive its use.
    static void install(SubStationLookup *lookup);

    // Copies of every sub-station, in list order.
    virtual void getSlaveList(QList<SlaveDBInfo> &list) const { list.clear(); }
    // True and a copy when a sub-station has that id; out is unchanged otherwise.
    virtual bool getSlaveInfo(int id, SlaveDBInfo &out) const
    {
        (void)id;
        (void)out;
        return false;
    }
    // The name of the sub-station with that id, or an empty text.
    virtual QString getSlaveName(int id) const
    {
        (void)id;
        return QString();
    }

signals:
    // A sub-station's login state changed: its id and new state.
    void signalSlaveInfo(int deviceid, int info);
    // Sub-stations were added, changed or deleted.
    void signalSlaveListChanged();
};
