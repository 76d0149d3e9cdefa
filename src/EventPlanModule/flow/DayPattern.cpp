/*
 * Converts a day between three forms: schedule bytes, cells of 0 or 1, and start and end times.
 * Cells and bytes map one to one, while times go through quarter numbers whose end is exclusive.
 * The week functions cut out or overwrite one day's slice of the week's bytes.
 */
#include "DayPattern.h"

namespace {

// Quarter 96 would be 24:00, which QTime cannot hold, so it becomes 23:59; quarter 33 gives 08:15.
QTime timeOfQuarter(int quarter)
{
    return quarter >= DayPattern::Cells ? QTime(23, 59) : QTime(0, 0).addSecs(quarter * 15 * 60);
}

int quarterOf(const QTime &t)
{
    // Integer division rounds down: 08:20 is 500 minutes and gives 33. An invalid time counts as
    // midnight.
    return t.isValid() ? (t.hour() * 60 + t.minute()) / 15 : 0;
}

} // namespace

int DayPattern::runCount(const CellArray &cells)
{
    int runs = 0;
    for (int i = 0; i < Cells; ++i) {
        if (cells[size_t(i)] == 1 && (i == 0 || cells[size_t(i - 1)] != 1))
            ++runs;
    }
    return runs;
}

DayPattern::CellArray DayPattern::cellsOfBytes(const QByteArray &day)
{
    CellArray cells{};
    for (int i = 0; i < Cells && i < day.size(); ++i)
        cells[size_t(i)] = static_cast<unsigned char>(day.at(i)) == WeeklySchedule::Armed ? 1 : 0;
    return cells;
}

QByteArray DayPattern::bytesOfCells(const CellArray &cells)
{
    QByteArray day(Cells, '\0');
    for (int i = 0; i < Cells; ++i) {
        if (cells[size_t(i)] == 1)
            day[i] = char(WeeklySchedule::Armed);
    }
    return day;
}

QList<DayPattern::Period> DayPattern::periodsOf(const QByteArray &day)
{
    const CellArray cells = cellsOfBytes(day);
    QList<Period> out;
    for (int i = 0; i < Cells && out.size() < MaxPeriods;) {
        if (cells[size_t(i)] != 1) {
            ++i;
            continue;
        }
        int end = i;
        while (end < Cells && cells[size_t(end)] == 1)
            ++end;
        out.append({timeOfQuarter(i), timeOfQuarter(end)});
        i = end;
    }
    return out;
}

QByteArray DayPattern::bytesOfPeriods(const QList<Period> &periods)
{
    QByteArray day(Cells, '\0');
    for (const Period &p : periods) {
        const int s = quarterOf(p.start);
        int e = quarterOf(p.end);
        if (e == Cells - 1)
            e = Cells;   // 23:45 and later reach midnight
        // Overlapping periods merge, since a period only sets bytes and none clears them.
        for (int q = s; q < e; ++q)
            day[q] = char(WeeklySchedule::Armed);
    }
    return day;
}

int DayPattern::firstPeriodOutOfOrder(const QList<Period> &periods)
{
    for (int i = 0; i < periods.size(); ++i) {
        if (periods.at(i).end < periods.at(i).start)
            return i + 1;
    }
    return 0;
}

QByteArray DayPattern::dayOfWeek(const QByteArray &week, int weekday)
{
    if (weekday < 1 || weekday > WeeklySchedule::Days)
        return QByteArray();
    // Weekday 3 starts at byte 192. A week that is too short gives fewer bytes, and cellsOfBytes
    // reads the rest as unarmed.
    return week.mid((weekday - 1) * Cells, Cells);
}

void DayPattern::putDay(QByteArray &week, int weekday, const CellArray &cells)
{
    if (weekday < 1 || weekday > WeeklySchedule::Days)
        return;
    // Padding first makes sure the replaced slice exists, so a short or empty week grows to full
    // size with unarmed days.
    if (week.size() < WeeklySchedule::Bytes)
        week.append(QByteArray(WeeklySchedule::Bytes - week.size(), '\0'));
    week.replace((weekday - 1) * Cells, Cells, bytesOfCells(cells));
}
