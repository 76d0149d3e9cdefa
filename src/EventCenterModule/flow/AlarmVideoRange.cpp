/*
 * Parses an alarm's time text as local time and turns it into a recording range in epoch seconds.
 */
#include "AlarmVideoRange.h"

QDateTime AlarmVideoRange::alarmTime(const QString &text)
{
    return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool AlarmVideoRange::around(const QString &alarmTime, int secondsBefore, int secondsAfter, RecordAttribute *out)
{
    // The parameter hides the method of the same name, hence the class qualifier.
    const QDateTime at = AlarmVideoRange::alarmTime(alarmTime);
    if (!at.isValid() || !out)
        return false;
    // A zero record but for its size and the two times.
    RecordAttribute range;
    range.size = RecordAttribute::Size;
    range.begin = at.toSecsSinceEpoch() - secondsBefore;
    // With 5 before and 10 after, the range spans 15 seconds.
    range.end = at.toSecsSinceEpoch() + secondsAfter;
    *out = range;
    return true;
}
