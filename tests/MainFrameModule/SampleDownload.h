#ifndef SAMPLEDOWNLOAD_H
#define SAMPLEDOWNLOAD_H

#include "TaskDownInfo.h"

#include <QDateTime>

// The download the looks tests queue: ten minutes of channel 2 of device 1.
inline TaskDownInfo sampleDownload()
{
    TaskDownInfo task;
    task.devId = 1;
    task.channel = 2;
    task.start = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    task.stop = task.start.addSecs(600);
    return task;
}

#endif
