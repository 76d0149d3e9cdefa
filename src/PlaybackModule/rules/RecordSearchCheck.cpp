/*
 * Checks a search's input and returns the first problem found.
 */
#include "RecordSearchCheck.h"

RecordSearchCheck::Problem RecordSearchCheck::channels(int ticked)
{
    if (ticked > MaxChannels)
        return TooManyChannels;
    return ticked <= 0 ? NoChannel : NoProblem;
}

RecordSearchCheck::Problem RecordSearchCheck::times(const QDateTime &start, const QDateTime &end,
                                                    bool viewSearch)
{
    if (!start.isValid() || !end.isValid())
        return InvalidTime;
    if (start >= end)
        return EndNotAfterStart;
    // daysTo counts date changes, not spans of 24 hours: 1 January 23:59 to 11 January 00:01
    // counts as 10 and passes.
    if (viewSearch && start.daysTo(end) > MaxViewDays)
        return RangeTooLong;
    return NoProblem;
}
