#ifndef ALARMBLOCKCOUNTS_H
#define ALARMBLOCKCOUNTS_H

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class EventDBInfo;
class QSqlDatabase;

// How many alarms of each kind every block of 16,384 ids holds, with the
// block's earliest and latest alarm time (and how many each channel holds,
// and of each kind in every span of eight blocks: AlarmListCounts): a paged search of a category
// (its flags, type, handling result and time range) finds from these where
// each block starts among its pages, so a page far from every page seen
// starts within one block of its rows. SQLite keeps no rank in its indexes,
// and skipping to the middle of ten million alarms walks millions of index
// entries. The alarm table's triggers keep the counts in the same
// transaction as every insert, change and delete, whoever writes; the times
// only widen, so a block's times are bounds of those it holds.
class AlarmBlockCounts
{
public:
    // (n, id): n rows of the search lie at or above that id (at most the
    // pages' highest id), ascending n.
    using Bound = std::pair<long long, int>;
    // Rows of the search with after < id <= upTo; -1 on failure.
    using ExactCount = std::function<long long(int after, int upTo)>;

    static const int kBlockShift = 14;
    static const int kSpanShift = 17;

    // Whether the counts were made for the file: the table and its triggers.
    static bool isKept(QSqlDatabase &db);
    // Makes the counts from the rows there and the triggers that keep them,
    // in one transaction; nothing when they are kept already. A progress
    // handler the caller set on the connection may interrupt it: then
    // nothing is kept.
    static bool make(QSqlDatabase &db, QString *error = nullptr);
    // Drops the counts and their triggers (a copy of the file leaving the
    // client holds no trigger); a later open makes them anew.
    static bool drop(QSqlDatabase &db);

    // Whether the counts tell the places of this search: no device list,
    // sub-type, level or handler among its conditions.
    static bool serves(const EventDBInfo &condition);
    // The block starts of the search under maxId, newest first; blocks
    // straddling the time range or holding maxId are counted exactly through
    // `exact`. A device list leaving out a few channels is served as the
    // search without it less their rows (AlarmListComplement); another list
    // by its channels' counts, span by span (then *bySpans is set: a page
    // between two spans' starts is nearer a start of
    // AlarmListCounts::blocksWithin). Empty when the counts are not kept, do
    // not serve the search, or more than `mostExact` blocks would have to be
    // counted exactly.
    static std::vector<Bound> bounds(QSqlDatabase &db, const EventDBInfo &condition, int maxId,
                                     const ExactCount &exact, int mostExact = 8, bool *bySpans = nullptr);
};

#endif
