// The checks of the device-record tab before a search: how many channels,
// the two times and, for a view search, the length of the range.
#pragma once

#include <QDateTime>

class RecordSearchCheck
{
public:
    enum { MaxChannels = 36, MaxViewDays = 10 };
    enum Problem {
        NoProblem,
        TooManyChannels,
        NoChannel,
        InvalidTime,
        EndNotAfterStart,
        RangeTooLong
    };

    static Problem channels(int ticked);
    // A view search also limits the range to 10 date changes; a channel
    // search has no limit.
    static Problem times(const QDateTime &start, const QDateTime &end, bool viewSearch);
};
