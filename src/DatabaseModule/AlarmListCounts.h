#ifndef ALARMLISTCOUNTS_H
#define ALARMLISTCOUNTS_H

#include "AlarmBlockCounts.h"

#include <utility>
#include <vector>

class EventDBInfo;
class QSqlDatabase;

// A search with a device list counted from what every channel's alarms of
// each kind add up to in each span of eight id blocks, with the span's
// earliest and latest time (table_alarm_span, kept by the alarm table's
// triggers: AlarmBlockCounts). SQLite counts a list's rows one by one, and a
// list of hundreds of channels holds millions of them: here a channel's span
// wholly inside the time range and under the highest id is added as counted,
// and only the others (the spans a time bound or the highest id cuts,
// usually one a channel) are counted through the channels' index.
class AlarmListCounts
{
public:
    using Bound = AlarmBlockCounts::Bound;

    // Whether the counts hold what the search tests: a device list, its
    // kinds, handling result and times; no sub-type, level, handler or id.
    static bool serves(const EventDBInfo &condition);

    struct Count
    {
        bool known = false;
        long long count = 0;
        int newestId = 0;
        // The starts of the spans holding rows, as bounds() gives them for
        // any highest id from the newest on.
        std::vector<Bound> spanStarts;
    };
    // Every row of the search and the newest; not known when the counts do
    // not serve it or the store could not be read.
    static Count count(QSqlDatabase &db, const EventDBInfo &condition);
    // The starts of the spans holding rows of the search under maxId, newest
    // first; empty when not known.
    static std::vector<Bound> bounds(QSqlDatabase &db, const EventDBInfo &condition, int maxId);
    // The start of every block from low up to high (exclusive) with the
    // rows at or above it, `above` rows lying at or above high: the list's
    // own rows there counted block by block, so that a page between two
    // spans' starts starts within a block of its rows. Empty on failure.
    static std::vector<Bound> blocksWithin(QSqlDatabase &db, const EventDBInfo &condition, int maxId, int low,
                                           int high, long long above);

private:
    // The search's rows in each span under maxId (0: every id), by span.
    static bool spans(QSqlDatabase &db, const EventDBInfo &condition, int maxId,
                      std::vector<std::pair<int, long long>> *perSpan);
};

#endif
