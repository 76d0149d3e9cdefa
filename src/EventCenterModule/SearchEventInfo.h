#ifndef SEARCHEVENTINFO_H
#define SEARCHEVENTINFO_H

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// A search of the event-processing window: stored alarms (searchtype 0) or
// the system log (1), as the conditions pane fills it in.
struct SearchEventInfo
{
    int searchtype = 0;
    QString tmbegin; // "yyyy-MM-dd hh:mm:ss"
    QString tmend;
    int alarmtype = 0;  // 0: every type
    int dealtype = 0;   // -1 all, 0 not receipted, 100 receipted, 1001 disposed, 1002 ignored
    int dealstate = 0;
    int logtype = 0;    // 0: every type
    int logtype2 = 0;   // the type filter when logtype is below 1
    QList<QPair<int, int>> channels; // (device id, channel from 1); empty: no channel condition
};

Q_DECLARE_METATYPE(SearchEventInfo)

#endif
