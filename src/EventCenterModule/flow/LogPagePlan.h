#ifndef LOGPAGEPLAN_H
#define LOGPAGEPLAN_H

#include "SqlLogDatabase.h"

// Which stretch of the log's newest-first order brings a page of the
// system-log list, without reading the rows before it: the page after or
// before the one shown starts past that page's last or first row; any other
// page is counted from the nearer end, so the last page costs what the first
// does.
class LogPagePlan
{
public:
    static constexpr int kPageSize = 50;

    // The page on screen and the places of its first and last row.
    struct Shown
    {
        int page = 0; // 0: none
        SqlLogDatabase::LogPlace first;
        SqlLogDatabase::LogPlace last;
    };

    // ceil(total / 50); 0 for no rows.
    static int pageCount(int total);
    // Rows on page (from 1) of total rows; 0 outside the pages.
    static int rowsOn(int page, int total);
    // The stretch to read; read from the oldest end, its rows come in the
    // page's reverse order.
    static SqlLogDatabase::LogStretch stretch(int page, int total, const Shown &shown);
};

#endif
