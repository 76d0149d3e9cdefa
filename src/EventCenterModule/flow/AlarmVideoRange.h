#ifndef ALARMVIDEORANGE_H
#define ALARMVIDEORANGE_H

#include "RecordAttribute.h"

#include <QDateTime>
#include <QString>

// The recorded range around an alarm's time ("yyyy-MM-dd hh:mm:ss"), as the
// record the playback and download requests take.
class AlarmVideoRange
{
public:
    // The alarm panes: 5 s before to 10 s after; the event pane's playback
    // starts 7 s before; a download covers a minute either side.
    enum { PaneBefore = 5, PaneAfter = 10, EventPaneBefore = 7, DownloadSpan = 60 };

    // An invalid date-time when the text does not parse.
    static QDateTime alarmTime(const QString &text);
    // False (and out untouched) when the alarm time does not parse.
    static bool around(const QString &alarmTime, int secondsBefore, int secondsAfter, RecordAttribute *out);
};

#endif
