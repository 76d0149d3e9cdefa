/*
 * Gives a new task an empty range, start and stop being the same instant, and compares tasks by
 * what they ask for.
 */
#include "TaskDownInfo.h"

TaskDownInfo::TaskDownInfo()
    : start(QDateTime::currentDateTime()), stop(start)
{
}

bool TaskDownInfo::sameRange(const TaskDownInfo &other) const
{
    return devId == other.devId && channel == other.channel && start == other.start
           && stop == other.stop;
}
