/*
 * Computes recording segments from calendar rules alone, with no stored state, so equal arguments
 * give equal results within one time zone. segments() walks whole days and hours, asks the small
 * rule functions which of them record, and then filters by overlap and kind.
 */
#include "SimRecordedHistory.h"

#include <QDateTime>

namespace {

qint64 at(const QDate &day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second)).toSecsSinceEpoch();
}

int kindOfHour(int hour)
{
    switch (hour) {
    case 3: return SimRecordedHistory::Alarm;
    case 9: return SimRecordedHistory::Motion;
    case 11: return SimRecordedHistory::Card;
    case 15: return SimRecordedHistory::ExternalAlarm;
    default: return SimRecordedHistory::Regular;
    }
}

bool isGap(int channel0, int hour)
{
    // Channels 0, 1 and 2 pause at 05:00, 06:00 and 07:00; channel 3 is back at 05:00.
    return hour == 12 || hour == 5 + channel0 % 3;
}

} // namespace

bool SimRecordedHistory::channelRecords(int videoIn, int channel0)
{
    return channel0 >= 0 && channel0 < videoIn && !(videoIn >= 4 && channel0 == videoIn - 1);
}

bool SimRecordedHistory::dayRecords(const QDate &day)
{
    // The Julian day number modulo 7 is 0 on Mondays.
    return day.isValid() && day.toJulianDay() % 7 != 0;
}

QVector<SimRecordedHistory::Segment> SimRecordedHistory::segments(int videoIn, int channel0, qint64 from, qint64 to,
                                              int type)
{
    QVector<Segment> out;
    if (!channelRecords(videoIn, channel0) || to < from)
        return out;
    // Starts a day early, as that day's 23:00 segment can reach 00:29:59 of the day asked for.
    const QDate first = QDateTime::fromSecsSinceEpoch(from).date().addDays(-1);
    const QDate last = QDateTime::fromSecsSinceEpoch(to).date();
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (!dayRecords(day))
            continue;
        for (int hour = 0; hour < 24; ++hour) {
            if (isGap(channel0, hour))
                continue;
            Segment s;
            s.kind = kindOfHour(hour);
            // The previous day's last segment runs until 00:29:59.
            s.begin = hour == 0 && dayRecords(day.addDays(-1)) ? at(day, 0, 30) : at(day, hour);
            s.end = hour == 23 && dayRecords(day.addDays(1)) ? at(day.addDays(1), 0, 29, 59)
                                                              : at(day, hour, 59, 59);
            // Both bounds are inclusive. Type 0 equals Regular but lets every kind through, so
            // regular segments can't be asked for alone.
            if (s.end < from || s.begin > to || (type != 0 && s.kind != type))
                continue;
            out << s;
        }
    }
    return out;
}
