// What a download task becomes outside the queue: the name of its file in
// the download folder, the row stored when it ends and the operation-log
// row written when it is queued.
#pragma once

#include "LogDBInfo.h"
#include "PlaybackDBInfo.h"
#include "RecordAttribute.h"
#include "TaskDownInfo.h"

#include <QDateTime>
#include <QString>

class DownloadRecords
{
public:
    enum { Completed = 100 };

    // "<device>_<channel from 0>_<start>_<stop>", times as yyyyMMddhhmmss.
    static QString baseName(const TaskDownInfo &task);
    // The task's file: the reported path once known, else the built name.
    static QString filePath(const TaskDownInfo &task, const QString &folder);
    // A stored row's file: the folder and its reported name.
    static QString filePath(const DownloadDBInfo &row, const QString &folder);
    static RecordAttribute range(const TaskDownInfo &task);

    static DownloadDBInfo storedRow(const TaskDownInfo &task, int pos, const QDateTime &now);
    static LogDBInfo queuedLog(const TaskDownInfo &task, const QString &user, const QString &text,
                               const QDateTime &now);
    // The "%1_%2_%3" of the log text: device, channel from 0 and start, as
    // the file's name begins.
    static QString logSubject(const TaskDownInfo &task);
};
