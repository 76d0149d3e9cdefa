// The recordings every simulated encoder channel keeps, made up from the
// date so that a search always finds the same segments: hourly segments of
// local time with alarm (03:00), card (11:00), motion (09:00) and external
// alarm (15:00) hours, a lunch gap (12:00) and one more gap per channel, the
// last hour running over midnight into the next day, no recording at all on
// every seventh day, and none on the last channel of a device with four or
// more channels.
#pragma once

#include <QDate>
#include <QVector>
#include <QtGlobal>

class SimRecordedHistory
{
public:
    // Segment kinds as the back end reports them; a search of type 0 finds all.
    enum Kind { Regular = 0, ExternalAlarm = 1, Motion = 2, Alarm = 3, Card = 5 };

    struct Segment
    {
        int kind = Regular;
        qint64 begin = 0;   // seconds since the epoch
        qint64 end = 0;
    };

    static bool channelRecords(int videoIn, int channel0);
    static bool dayRecords(const QDate &day);
    // Segments of the channel that overlap [from, to] (seconds since the
    // epoch), oldest first; type 0 for every kind.
    static QVector<Segment> segments(int videoIn, int channel0, qint64 from, qint64 to, int type);
};
