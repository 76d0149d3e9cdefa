#ifndef DAYPATTERN_H
#define DAYPATTERN_H

#include "WeeklySchedule.h"

#include <QByteArray>
#include <QList>
#include <QTime>

#include <array>

// One day of a weekly schedule as 96 quarter-hour cells (1 armed), and its
// statement as time periods. The day bars and the period dialog both work on it.
class DayPattern
{
public:
    enum { Cells = WeeklySchedule::Quarters, MaxPeriods = 4 };
    using CellArray = std::array<int, Cells>;

    struct Period
    {
        QTime start;
        QTime end;
        bool operator==(const Period &o) const { return start == o.start && end == o.end; }
    };

    // Runs of armed cells: maximal runs of consecutive 1s.
    static int runCount(const CellArray &cells);
    // The cells of 96 table bytes (0xAF armed) and back.
    static CellArray cellsOfBytes(const QByteArray &day);
    static QByteArray bytesOfCells(const CellArray &cells);
    // One day of the 672-byte week (weekday 1 Monday ... 7 Sunday) and its
    // replacement; a weekday outside 1 ... 7 reads nothing and writes nothing.
    static QByteArray dayOfWeek(const QByteArray &week, int weekday);
    static void putDay(QByteArray &week, int weekday, const CellArray &cells);
    // The first four runs of a day's bytes as periods: start at the run's
    // first quarter, end at the quarter after it, 23:59 for a run reaching the
    // last quarter.
    static QList<Period> periodsOf(const QByteArray &day);
    // The bytes of periods: whole quarters rounded down, an end in the last
    // quarter reaching midnight; a period whose start is not before its end
    // adds nothing.
    static QByteArray bytesOfPeriods(const QList<Period> &periods);
    // The first period (counted from 1) whose end lies before its start; 0
    // when all are in order (equal times are in order).
    static int firstPeriodOutOfOrder(const QList<Period> &periods);
};

#endif
