// One record bar of a time-line row: a recording of one window, in local
// time.
#pragma once

#include <QDateTime>

struct RecordSegment
{
    int row = 0;  // window number, from 1
    QDateTime begin;
    QDateTime end;
};
