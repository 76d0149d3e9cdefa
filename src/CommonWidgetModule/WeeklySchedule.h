#ifndef WEEKLYSCHEDULE_H
#define WEEKLYSCHEDULE_H

#include <QByteArray>
#include <QString>

#include <functional>

// The weekly quarter-hour table shared by alarm subscriptions and event
// plans: 7 days x 96 quarter-hours, byte (weekday - 1) * 96 + quarter, the
// byte 0xAF arming that quarter-hour (writers put 0 elsewhere).
class WeeklySchedule
{
public:
    enum { Quarters = 96, Days = 7, Bytes = Quarters * Days };
    static constexpr unsigned char Armed = 0xAF;

    // The quarter-hour of the time of day held at characters 12-19
    // ("yyyy-MM-dd hh:mm:ss"); an unreadable or short text counts as 00:00:00.
    static int quarterOfTimeText(const QString &timeText);
    // The minute of the day of the same text (0 when unreadable).
    static int minuteOfTimeText(const QString &timeText);
    // table: Bytes bytes; weekday 1 Monday ... 7 Sunday.
    static bool isArmed(const unsigned char *table, int weekday, int quarter);
    // The client's weekday today (1 Monday ... 7 Sunday).
    static int today();
    // Where today() reads the weekday; empty: the system's date. Whole-program
    // tests put the simulated back end's clock here.
    static void setTodaySource(std::function<int()> source);
    // A table armed in every quarter-hour.
    static QByteArray allArmed();
};

#endif
