#ifndef EVENTNOTICERULES_H
#define EVENTNOTICERULES_H

#include "EventDBInfo.h"

#include <QPair>
#include <QString>
#include <QVector>

class AlarmNoticeView;

// How an alarm notice becomes an event: which road it takes, the record's
// type, targets and picture paths, and its level from the matching plan.
class EventNoticeRules
{
public:
    enum Road { Dropped, Ordinary, Intelligent };
    // Event levels, 4 the most urgent.
    enum Level { LevelNotice = 1, LevelNormal = 2, LevelImportant = 3, LevelAlarm = 4 };
    // Dispose results and states of a record.
    enum Result { NotReceived = 0, Received = 100, Disposed = 1001, Ignored = 1002 };
    enum State { StateIgnored = 100 };

    // type, the notice's picture path and its result.
    static Road classify(int alarmType, const QString &picturePath, int result);
    static Road classify(const AlarmNoticeView &notice);

    // The record of an ordinary alarm or of one with a picture; level not set.
    static EventDBInfo ordinaryEvent(const AlarmNoticeView &notice);
    static EventDBInfo intelligentEvent(const AlarmNoticeView &notice);

    // The family a reported intelligent type is stored under, and 0 for the
    // family heads and unknown types ("subtype" then is 0 as well).
    static int storedType(int reportedType);
    static int storedSubType(int reportedType);
    enum Items { NoItems, Items16, Items244 };
    static Items targetItems(int reportedType);

    // "<dir>/pre_<base><suffix>" beside the picture, forward slashes.
    static QString historyPicturePath(const QString &picture);

    // The level of an event from its plan's level (0 most urgent, -1 none).
    static int levelFromPlan(int planLevel);

    // Intelligent alarms (types 50 to 299) come with a picture and no video to play.
    static bool isPictureOnly(int alarmType) { return alarmType >= 50 && alarmType < 300; }

    // How the alarm bars' level counters move when a stored record changed
    // (level, change): a disposed or ignored record leaves its level; a
    // raised one moves up from the level below.
    static QVector<QPair<int, int>> levelCountChanges(const EventDBInfo &record, bool raised);

    // Where a record finished with a dispose result leaves the card lists.
    static bool isFinished(int dealResult) { return dealResult > Received; }
};

#endif
