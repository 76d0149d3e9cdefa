// One recording download task: built by the playback page from a cut range,
// kept and driven by the download queue.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

struct TaskDownInfo
{
    TaskDownInfo();

    int taskId = 0;
    int devId = 0;
    int channel = 0;        // counted from 1
    int param = 0;          // value field of the download request
    QString name;           // the back end's base name, from the first progress notice
    QDateTime start;
    QDateTime stop;
    QString path;           // download folder, then the file's absolute path
    int state = 0;          // 0 waiting, 1 started, then the last percent
    int progress = 0;
    QDateTime lastReport;

    // Two tasks asking for the same recording range.
    bool sameRange(const TaskDownInfo &other) const;
};

Q_DECLARE_METATYPE(TaskDownInfo)
