// Small decisions of playback control, free of widgets and the back end.
#pragma once

#include "ChannelBindDBInfo.h"
#include "RecordAttribute.h"
#include "TaskDownInfo.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class PlaybackRules
{
public:
    enum { ManufacturerOnvif = 6, MaxMarkRow = 36, MarkTimeSize = 64 };
    enum MarkCheck { MarkIgnored, MarkNeedsTime, MarkAccepted };

    // The next refresh of a local file's progress, by its rate value.
    static int localRefreshIntervalMs(int rate);
    // The value of the pause field of request 504: 1 pauses a playing
    // window, 0 resumes a paused one.
    static int pauseField(bool pausedNow);
    // The record a playback from a picked time asks for: from that time of
    // the day to 23:59:59 of the same day.
    static RecordAttribute recordFrom(const QDate &day, const QTime &time);
    // A mark on a time-line row: rows 1 to 36 with a search only; 00:00:00
    // means nothing was picked.
    static MarkCheck checkMark(int row, bool rowHasSearch, const QTime &time);
    static QString markTimeText(const QDate &day, const QTime &time);
    // A view's bindings with each (window, device, channel) once.
    static QList<ChannelBindDBInfo> distinctBindings(const QList<ChannelBindDBInfo> &bindings);
    // The download a cut range asks for.
    static TaskDownInfo cutTask(int taskId, int deviceId, int channel, const QDate &day,
                                const QTime &start, const QTime &stop, const QString &folder);
};
