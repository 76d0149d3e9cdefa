#ifndef ALARMSEARCHCOUNT_H
#define ALARMSEARCHCOUNT_H

#include <QSqlDatabase>

#include <utility>
#include <vector>

class EventDBInfo;

// Counts the alarms a search condition selects (see SqlEventDatabase) and
// finds the newest of them, by whichever road reads the fewest index entries.
// SQLite counts a range entry by entry, so a count of most of ten million
// alarms read them all; here scans of an index range that test each row
// read, the planner's own statement, and (for a condition that selects most
// of the store) the whole table's count less the rows outside the condition,
// each counted up to a budget that grows eightfold until one road ends
// inside it. Runs in one read transaction of the connection.
class AlarmSearchCount
{
public:
    struct Result
    {
        long long count = -1; // -1: the store could not be read
        int newestId = 0;
        int highestId = 0; // the highest id in the table at the count
        // A device list's span starts (AlarmListCounts), when counted so.
        std::vector<std::pair<long long, int>> spanStarts;
    };

    static Result run(QSqlDatabase &db, const EventDBInfo &condition, long long firstBudget = 20000);
};

#endif
