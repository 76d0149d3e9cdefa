// Small builders of alarm notices and events for the event-centre tests.
#pragma once

#include "DEVICENOTICE.h"
#include "EventDBInfo.h"
#include "LogicMdlCodes.h"
#include "Utf8Text.h"

#include <QByteArray>
#include <cstring>

namespace EventTestRecords {

// An item alarm as the bridge hands it on (channel from 1).
inline DEVICENOTICE *makeNotice(int type, const QString &picture = QString(), int result = 1, int device = 7,
                            int channel = 2)
{
    auto *n = new DEVICENOTICE;
    n->code = LogicCode::ItemAlarm;
    n->subCode = type;
    n->result = result;
    n->deviceId = QString::number(device);
    n->channel = channel;
    n->timeText = QStringLiteral("2026-12-14 10:11:12");
    n->text = picture;
    n->extraText = picture;
    return n;
}

// count items of size bytes, each byte i of item k holding (k * 16 + i) & 0xff.
inline void *items(int count, int size)
{
    auto *block = new unsigned char[size_t(count) * size_t(size)];
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < size; ++i)
            block[k * size + i] = static_cast<unsigned char>((k * 16 + i) & 0xff);
    return block;
}

inline EventDBInfo makeEvent(int id, int level, int device = 7, int type = AlarmType::MotionDetect)
{
    EventDBInfo e;
    e.id = id;
    e.alarmLevel = level;
    e.alarmType = type;
    e.alarmSubType = type;
    e.dev = device;
    e.chan = 1;
    Utf8Text::copy(e.alarmTime, QStringLiteral("2026-12-14 10:11:%1").arg(id % 60, 2, 10, QLatin1Char('0')));
    return e;
}

}  // namespace EventTestRecords
