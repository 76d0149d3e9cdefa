#ifndef ALARMLISTCOMPLEMENT_H
#define ALARMLISTCOMPLEMENT_H

#include "EventDBInfo.h"

#include <QList>
#include <QPair>

#include <vector>

class QSqlDatabase;

// A search's device list as what it leaves out: the channels holding alarms
// that none of its entries takes in. With every camera but a few checked, the
// list selects what the same search without it selects, less those channels'
// rows; SQLite tests a long list row by row, so counts and places go through
// the search without the list (the block counts serve it) and the few rows
// left out. The channels holding alarms are counted by the alarm table's
// triggers (AlarmBlockCounts); without them nothing is known.
class AlarmListComplement
{
public:
    // Beyond this many alarms left out, reading them costs more than the list saves.
    static const long long kMostLeftOut = 100000;

    static AlarmListComplement of(QSqlDatabase &db, const EventDBInfo &condition, long long mostLeftOut = kMostLeftOut);

    // Whether the condition has a list that leaves out at most mostLeftOut alarms.
    bool applies() const { return m_applies; }
    // The list takes in every channel holding an alarm: it selects what the
    // search without it selects.
    bool takesEveryChannel() const { return m_applies && m_leftOut.isEmpty(); }
    // The condition without its list.
    const EventDBInfo &whole() const { return m_whole; }
    // The ids up to upTo that the search without the list selects and the
    // search with it does not, ascending; false when the store could not be read.
    bool leftOutIds(QSqlDatabase &db, int upTo, std::vector<int> *ids) const;

private:
    bool m_applies = false;
    EventDBInfo m_condition;
    EventDBInfo m_whole;
    QList<QPair<int, int>> m_leftOut; // device, channel as stored
};

#endif
