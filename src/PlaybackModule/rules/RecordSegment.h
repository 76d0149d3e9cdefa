// One record bar of a time-line row: a recording of one window, kept as
// seconds since the epoch (all 64 bits) and read in local time.
#pragma once

#include <QDateTime>

struct RecordSegment
{
    int row = 0;         // window number, from 1
    qint64 begin = 0;    // seconds since 1970-01-01 00:00 UTC
    qint64 end = 0;

    QDateTime beginTime() const { return QDateTime::fromSecsSinceEpoch(begin); }
    QDateTime endTime() const { return QDateTime::fromSecsSinceEpoch(end); }
};
