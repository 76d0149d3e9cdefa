#pragma once

#include "TvWallRecords.h"

#include <QList>
#include <QString>

// PLAN.xml, the working file between the stored week of a virtual screen and
// the task table: a "Tasks" root with one "Week" per stored day (Day 1
// Monday .. 7 Sunday, Count of tasks with a view) holding four "Plan"
// elements (View id, BeginTime and EndTime as "hh:mm:ss" or empty). Other
// programs read it: the format stays as it is. It lives in the data folder
// (the working directory) and is replaced atomically: a link at its path is
// replaced by the file, never written through.
class TvWallTaskPlanFile
{
public:
    enum { TaskCount = TaskPlanRecord::TaskCount };

    struct Task
    {
        int view = 0;
        QString begin;
        QString end;
    };
    struct Week
    {
        int day = 0;
        int count = 0;
        QList<Task> tasks;
    };

    static QString defaultPath();

    // The stored rows as the file holds them, in row order.
    static QList<Week> weeksOf(const QList<TaskPlanRecord> &rows);
    // False when the file could not be replaced (the old one stays).
    static bool write(const QList<TaskPlanRecord> &rows, const QString &path = defaultPath());
    // Only the empty root.
    static bool writeEmpty(const QString &path = defaultPath());
    // Every child of the root in order, attributes read with their defaults
    // (Day and Count "0", View "0", times "00:00:00"); false with the reason
    // when the file is missing or no XML, or when it is larger, deeper or
    // holds more elements than this format needs, declares entities, or
    // gives a Count outside 0 to TaskCount.
    static bool read(QList<Week> *weeks, QString *error, const QString &path = defaultPath());
};
