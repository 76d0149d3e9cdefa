#ifndef ALARMSUBSCRIBERECORD_H
#define ALARMSUBSCRIBERECORD_H

#include <QByteArray>
#include <QMap>

// One alarm type of a subscribed channel with its weekly table (672 bytes,
// see WeeklySchedule). AlarmType may be a family head standing for its members.
struct AlarmParameterRecord
{
    int AlarmType = 0;
    QByteArray Times;
};

// One subscribed channel within a group. Copies share the parameter map
// until one side changes it.
struct AlarmSubscribeRecord
{
    int PDevice = 0;
    int WayNum = 0;  // counted from 1
    int Type = 0;    // 1 video channel, 2 alarm input
    int State = 0;   // 1 enabled
    QMap<int, AlarmParameterRecord> parameters;
};

#endif
