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
    // Counting the search so, and a far page of it, reads every id left out
    // (into memory); beyond this many the list's own counts serve.
    static const long long kMostLeftOut = 100000;

    static AlarmListComplement of(QSqlDatabase &db, const EventDBInfo &condition);

    // Whether the condition has a list and the channels holding alarms are known.
    bool isKnown() const { return m_known; }
    // The list takes in every channel holding an alarm: it selects what the
    // search without it selects.
    bool takesEveryChannel() const { return m_known && m_leftOut.isEmpty(); }
    // Alarms of every kind on the channels the list leaves out, and on those it takes in.
    long long leftOutRows() const { return m_leftOutRows; }
    long long listedRows() const { return m_listedRows; }
    // Whether the rows left out are no more than the list's own: then
    // counting them reads fewer index entries than counting the list's.
    bool leavesFewer() const { return m_known && m_leftOutRows <= m_listedRows; }
    // The condition without its list.
    const EventDBInfo &whole() const { return m_whole; }
    // The ids up to upTo that the search without the list selects and the
    // search with it does not, ascending; false when the store could not be read.
    bool leftOutIds(QSqlDatabase &db, int upTo, std::vector<int> *ids) const;

private:
    bool m_known = false;
    long long m_leftOutRows = 0;
    long long m_listedRows = 0;
    EventDBInfo m_condition;
    EventDBInfo m_whole;
    QList<QPair<int, int>> m_leftOut; // device, channel as stored
};

#endif
