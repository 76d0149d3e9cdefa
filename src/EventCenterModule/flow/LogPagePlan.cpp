/*
 * Does the arithmetic that turns a page number and a row total into a limit, a direction and a
 * starting place for the log query.
 */
#include "LogPagePlan.h"

#include <algorithm>

int LogPagePlan::pageCount(int total)
{
    // The sum is made in 64 bits, since adding 49 to a total near the int limit would overflow.
    return total <= 0 ? 0 : int((qint64(total) + kPageSize - 1) / kPageSize);
}

int LogPagePlan::rowsOn(int page, int total)
{
    if (page < 1 || page > pageCount(total))
        return 0;
    const qint64 start = qint64(kPageSize) * (page - 1);
    return int(std::min<qint64>(start + kPageSize, total) - start);
}

SqlLogDatabase::LogStretch LogPagePlan::stretch(int page, int total, const Shown &shown)
{
    SqlLogDatabase::LogStretch s;
    s.limit = rowsOn(page, total);
    if (shown.page >= 1 && page == shown.page + 1 && shown.last.id >= 1) {
        s.after = shown.last;
    } else if (shown.page >= 1 && page == shown.page - 1 && shown.first.id >= 1) {
        s.fromOldest = true;
        s.after = shown.first;
    } else {
        // With 120 rows, page 3 has 20 rows, 100 newer and 0 older ones, so it is read from the
        // oldest end at offset 0.
        const qint64 fromNewest = qint64(kPageSize) * (page - 1);
        const qint64 fromOldest = total - fromNewest - s.limit;
        s.fromOldest = fromOldest < fromNewest;
        s.offset = int(std::max<qint64>(0, s.fromOldest ? fromOldest : fromNewest));
    }
    return s;
}
