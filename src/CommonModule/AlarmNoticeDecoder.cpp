#include "AlarmNoticeDecoder.h"

#include "AnswerFields.h"
#include "DEVICENOTICE.h"
#include "NoticeDecoderTable.h"
#include "NoticeRoad.h"

namespace {

typedef NoticeDecoderTable T;

// An 801 on the answer queue: an alarm end, a device report, or the copy of
// a device-offline alarm. Result 2 is not told; only the device-offline
// alarm means the device is down.
T::Outcome deviceAlarm(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &road)
{
    n.subCode = m.value1;
    n.result = m.value2;
    n.deviceId = AnswerFields::text(m.text1);
    n.channel = m.value3;
    n.timeText = AnswerFields::text(m.text2);
    if (n.result == 2)
        return T::Silent;
    if (n.subCode == AlarmType::DeviceOffline)
        road.deviceDown(n.deviceId.toInt());
    return T::Broadcast;
}

// The comparison history: the back end's block is passed on, result stays 0.
T::Outcome compareHistory(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    n.subCode = n.code;
    n.param3 = m.value1;
    n.deviceId = QString::number(m.wide1);
    n.count = AnswerFields::low32(m.wide2);
    n.data = m.data;
    return T::Broadcast;
}

T::Outcome alarmRecord(DEVICENOTICE &n, const LogicMessage &m, NoticeRoad &)
{
    T::deviceAnswer(n, m);
    n.channel = AnswerFields::plusOne(m.value2);
    n.param3 = m.value3;
    return T::Silent;
}

} // namespace

void AlarmNoticeDecoder::addTo(NoticeDecoderTable &table)
{
    table.add(LogicCode::DeviceAlarm, deviceAlarm);
    table.add(LogicCode::QueryIntelCompare, compareHistory);
    table.add(LogicCode::StartAlarmRecord, alarmRecord);
    table.add(LogicCode::StopAlarmRecord, alarmRecord);
}
