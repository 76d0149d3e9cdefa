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
    // Running or waiting is kept apart from the percent: a download that
    // was started and has not reported yet is running at 0 %.
    enum State { Waiting = 0, Running = 1 };
    int state = Waiting;
    int progress = 0;       // last percent reported
    QDateTime lastReport;   // null until the first progress report

    // Two tasks asking for the same recording range.
    bool sameRange(const TaskDownInfo &other) const;
};

Q_DECLARE_METATYPE(TaskDownInfo)
