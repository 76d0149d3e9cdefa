/*
 * Turns time texts into slots of the day and looks them up in the weekly table. Both conversions
 * share one parser, so unreadable text gives slot 0 in each.
 */
#include "WeeklySchedule.h"

#include <QDate>
#include <QTime>

namespace {
QTime timeOfText(const QString &timeText)
{
    const QTime t = QTime::fromString(timeText.mid(11, 8), QStringLiteral("hh:mm:ss"));
    return t.isValid() ? t : QTime(0, 0, 0);
}
} // namespace

int WeeklySchedule::quarterOfTimeText(const QString &timeText)
{
    // Whole quarter-hours, rounded down: 13:47:10 is 49,630,000 ms, divided by 900,000 gives 55.
    return timeOfText(timeText).msecsSinceStartOfDay() / (15 * 60 * 1000);
}

int WeeklySchedule::minuteOfTimeText(const QString &timeText)
{
    return timeOfText(timeText).msecsSinceStartOfDay() / (60 * 1000);
}

bool WeeklySchedule::isArmed(const unsigned char *table, int weekday, int quarter)
{
    // Out-of-range input counts as not armed and never reaches the table.
    if (weekday < 1 || weekday > Days || quarter < 0 || quarter >= Quarters)
        return false;
    return table[(weekday - 1) * Quarters + quarter] == Armed;
}

namespace {

std::function<int()> &todaySource()
{
    // Built on first use and shared by today() and setTodaySource().
    static std::function<int()> source;
    return source;
}

} // namespace

int WeeklySchedule::today()
{
    return todaySource() ? todaySource()() : QDate::currentDate().dayOfWeek();
}

void WeeklySchedule::setTodaySource(std::function<int()> source)
{
    todaySource() = std::move(source);
}

QByteArray WeeklySchedule::allArmed()
{
    return QByteArray(Bytes, char(Armed));
}
