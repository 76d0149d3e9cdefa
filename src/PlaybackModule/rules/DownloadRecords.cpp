/*
 * Turns a download task, or the row stored for one, into a file name, a file path, a database row
 * and a log row. The methods are static and keep no state; the current time and the folder come
 * from the caller. baseName is the common root: filePath falls back on it and logSubject cuts its
 * text from it.
 */
#include "DownloadRecords.h"

#include "Utf8Text.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kNameTime = QStringLiteral("yyyyMMddhhmmss");
const QString kRowTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kSuffix = QStringLiteral(".dav");
}

// Device 7, channel 3, 14:00 to 14:30 on 5 March 2024 gives "7_2_20240305140000_20240305143000".
QString DownloadRecords::baseName(const TaskDownInfo &task)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(task.devId)
        .arg(task.channel - 1)
        .arg(task.start.toString(kNameTime), task.stop.toString(kNameTime));
}

QString DownloadRecords::filePath(const TaskDownInfo &task, const QString &folder)
{
    // The path alone is not enough, as PlaybackRules::cutTask puts the bare folder there.
    if (!task.name.isEmpty() && task.path.endsWith(kSuffix))
        return task.path;
    return QDir(folder).filePath(baseName(task) + kSuffix);
}

QString DownloadRecords::filePath(const DownloadDBInfo &row, const QString &folder)
{
    const QString name = Utf8Text::read(row.name);
    // Only a bare name of the folder: a stored row never names a file elsewhere.
    if (name.isEmpty() || name != QFileInfo(name).fileName())
        return QString();
    return QDir(folder).filePath(name + kSuffix);
}

RecordAttribute DownloadRecords::range(const TaskDownInfo &task)
{
    return RecordAttribute::forRange(task.start.toSecsSinceEpoch(), task.stop.toSecsSinceEpoch());
}

// The channel is stored as the task holds it, not reduced by one as in baseName.
DownloadDBInfo DownloadRecords::storedRow(const TaskDownInfo &task, int pos, const QDateTime &now)
{
    DownloadDBInfo row;
    Utf8Text::copy(row.name, task.name);
    Utf8Text::copy(row.time, now.toString(kRowTime));
    row.start = task.start.toSecsSinceEpoch();
    row.stop = task.stop.toSecsSinceEpoch();
    row.pos = pos;
    row.devid = task.devId;
    row.chanid = task.channel;
    Utf8Text::copy(row.path, task.path);
    return row;
}

LogDBInfo DownloadRecords::queuedLog(const TaskDownInfo &task, const QString &user, const QString &text,
                                     const QDateTime &now)
{
    LogDBInfo log;
    log.type = LogTypeDownload;
    Utf8Text::copy(log.alarmtime, now.toString(kRowTime));
    Utf8Text::copy(log.user, user);
    Utf8Text::copy(log.log, text);
    return log;
}

// Sections 0 to 2 drop the stop time: "7_2_20240305140000".
QString DownloadRecords::logSubject(const TaskDownInfo &task)
{
    // The start of the file's own name, so the log names the file the
    // operator finds in the download folder.
    return baseName(task).section(QLatin1Char('_'), 0, 2);
}
