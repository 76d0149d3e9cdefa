/*
 * Maps moments to ten-minute slot keys, all by rounding down.
 */
#include "RealtimeSlotKey.h"

QDateTime RealtimeSlotKey::floor10(const QDateTime &t)
{
    const QTime time = t.time();
    // Integer division drops the last digit: 47 / 10 * 10 is 40.
    return QDateTime(t.date(), QTime(time.hour(), time.minute() / 10 * 10, 0), t.timeSpec());
}

QDateTime RealtimeSlotKey::slotOf(const QDateTime &t)
{
    const QTime time = t.time();
    if (time.minute() % 10 == 0 && time.second() % 10 == 0)
        return QDateTime(t.date(), QTime(time.hour(), time.minute(), 0), t.timeSpec());
    return floor10(t.addSecs(SlotSeconds));
}

QDateTime RealtimeSlotKey::labelKey(const QDateTime &base, int label)
{
    // From 12:34, label 0 gives 12:40, label 1 12:30, label 2 12:20.
    return floor10(base.addSecs(qint64(SlotSeconds) * (1 - label)));
}
