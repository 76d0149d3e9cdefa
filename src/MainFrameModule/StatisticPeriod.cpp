/*
 * Turns a period choice and a date into two texts, from 00:00:00 of the first day to 23:59:59 of
 * the last.
 */
#include "StatisticPeriod.h"

namespace {
QString dayStart(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
QString dayEnd(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"); }
}

StatisticPeriod StatisticPeriod::forChoice(int choice, const QDate &today)
{
    switch (choice) {
    case Week: {
        const int d = today.dayOfWeek(); // 1 Monday .. 7 Sunday
        // On a Wednesday d is 3: the start lies 2 days back, the end 4 days ahead.
        return StatisticPeriod(dayStart(today.addDays(1 - d)), dayEnd(today.addDays(7 - d)));
    }
    case Month: {
        const QDate first(today.year(), today.month(), 1);
        return StatisticPeriod(dayStart(first), dayEnd(QDate(today.year(), today.month(), today.daysInMonth())));
    }
    default:
        return StatisticPeriod(dayStart(today), dayEnd(today));
    }
}
