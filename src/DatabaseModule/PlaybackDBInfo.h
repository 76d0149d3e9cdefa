#ifndef PLAYBACKDBINFO_H
#define PLAYBACKDBINFO_H

#include <QtGlobal>

// One time mark of table_mark.
struct MarkDBInfo
{
    int id;
    double devid;
    int chanid;
    char time[64];  // "yyyy-MM-dd hh:mm:ss"
    char mark[256];

    MarkDBInfo() : id(0), devid(0), chanid(0), time(), mark() {}
};

// One finished or cancelled download of table_download. start and stop are
// seconds since 1970-01-01 UTC, 64-bit so that they pass 2038.
struct DownloadDBInfo
{
    int id;
    char name[256];
    char time[64];  // when the row was written, "yyyy-MM-dd hh:mm:ss"
    qint64 start;
    qint64 stop;
    int pos;        // 100 = completed
    int devid;
    int chanid;
    char path[512];

    DownloadDBInfo() : id(0), name(), time(), start(0), stop(0), pos(0), devid(0), chanid(0), path() {}
};

// One kept clip of table_keep.
struct KeepDBInfo
{
    int id;
    char name[256];
    char time[32];
    char path[512];

    KeepDBInfo() : id(0), name(), time(), path() {}
};

// One saved alarm search of table_searchlog.
struct SearchLogDBInfo
{
    int id;
    double devid;
    int chanid;
    char tmbegin[32];
    char tmend[32];
    int alarmtype;
    int dealtype;
    char mark[256];

    SearchLogDBInfo() : id(0), devid(0), chanid(0), tmbegin(), tmend(), alarmtype(0), dealtype(0), mark() {}
};

#endif
