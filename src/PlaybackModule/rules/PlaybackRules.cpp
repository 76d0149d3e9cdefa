/*
 * Holds static decisions of playback control, each worked out from its arguments alone: refresh
 * pace, pause value, record range, marks, cut downloads and window bindings.
 */
#include "PlaybackRules.h"

#include <QDateTime>
#include <QStringList>

// The limits are tested from the highest down, so the first match wins: a rate of 80 gives 300 ms,
// and anything below 50 gives 1000 ms.
int PlaybackRules::localRefreshIntervalMs(int rate)
{
    if (rate >= 100)
        return 200;
    if (rate >= 75)
        return 300;
    if (rate >= 50)
        return 500;
    return 1000;
}

int PlaybackRules::pauseField(bool pausedNow)
{
    return pausedNow ? 0 : 1;
}

RecordAttribute PlaybackRules::recordFrom(const QDate &day, const QTime &time)
{
    return RecordAttribute::forRange(QDateTime(day, time).toSecsSinceEpoch(),
                                     QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch());
}

PlaybackRules::MarkCheck PlaybackRules::checkMark(int row, bool rowHasSearch, const QTime &time)
{
    // The row is checked before the time, so a mark on a row without a search is ignored even when
    // no time was picked.
    if (row < 1 || row > MaxMarkRow || !rowHasSearch)
        return MarkIgnored;
    return time == QTime(0, 0) ? MarkNeedsTime : MarkAccepted;
}

QString PlaybackRules::markTimeText(const QDate &day, const QTime &time)
{
    // The text has 19 characters for a four-digit year, well below the cut at 63.
    return (day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
            + time.toString(QStringLiteral("hh:mm:ss")))
        .left(MarkTimeSize - 1);
}

TaskDownInfo PlaybackRules::cutTask(int taskId, int deviceId, int channel, const QDate &day,
                                    const QTime &start, const QTime &stop, const QString &folder)
{
    TaskDownInfo t;
    t.taskId = taskId;
    t.devId = deviceId;
    t.channel = channel;
    t.start = QDateTime(day, start);
    t.stop = QDateTime(day, stop);
    // Only the folder is known here. DownloadRecords::filePath builds the file name as long as the
    // task has no name.
    t.path = folder;
    return t;
}

// Keeps the first of equal bindings and the order of the rest. Bindings with a window number of 0
// or less are dropped.
QList<ChannelBindDBInfo> PlaybackRules::distinctBindings(const QList<ChannelBindDBInfo> &bindings)
{
    QList<ChannelBindDBInfo> out;
    for (const ChannelBindDBInfo &b : bindings) {
        bool seen = false;
        for (const ChannelBindDBInfo &k : qAsConst(out))
            seen |= k.wndIndex == b.wndIndex && k.deviceId == b.deviceId && k.waynum == b.waynum;
        if (!seen && b.wndIndex > 0)
            out << b;
    }
    return out;
}
