/*
 * Works out paging by plain arithmetic: the number of pages, and the overlap of a page's rows with
 * one category's rows.
 */
#include "AlarmPagePlan.h"

#include <algorithm>

int AlarmPagePlan::pageCount(long long total)
{
    if (total <= 0)
        return 0;
    // Rounds up: 101 alarms give 150 / 50 = 3 pages.
    return int((total + kPageSize - 1) / kPageSize);
}

AlarmPagePlan::Share AlarmPagePlan::share(int page, long long before, long long size)
{
    Share s;
    if (page < 1 || size <= 0)
        return s;
    const long long start = (long long)kPageSize * (page - 1);
    const long long end = start + kPageSize;
    if (start >= before + size || end <= before)
        return s;
    // With 30 rows before and 40 in the category, page 2 (rows 50 to 99) gets offset 20 and count
    // 70 - 50 = 20.
    s.offset = int(start > before ? start - before : 0);
    s.count = int(std::min(end, before + size) - std::max(start, before));
    return s;
}
