#ifndef LOGDBINFO_H
#define LOGDBINFO_H

// One operation-log row of table_log; also the filter of its query.
struct LogDBInfo
{
    int id;
    int devid;
    int chanid;
    int type;
    char beginTime[32];  // filter only: lower bound of alarmtime
    char endTime[32];    // filter only: upper bound of alarmtime
    char alarmtime[32];  // "yyyy-MM-dd hh:mm:ss"
    char user[32];
    char log[512];
    int favorite;

    LogDBInfo() : id(0), devid(0), chanid(0), type(0), beginTime(), endTime(), alarmtime(),
                  user(), log(), favorite(0) {}
};

// Operation-log entry types.
enum LogType {
    LogTypeLogin = 1001,
    LogTypeLogout = 1002,
    LogTypeShutdown = 1003,
    LogTypeDownload = 1004,
    LogTypePtz = 1005,
    LogTypePlanConfig = 1006
};

// One row of table_chanright; only used as a delete filter. roleid and userid
// select rows when 0 or more, so a fresh record selects nothing of its own.
struct ChanRightDBInfo
{
    int id;
    int unused1;
    int type;
    int roleid;
    int userid;
    int chanid;
    int devid;
    char mark[64];

    ChanRightDBInfo() : id(0), unused1(0), type(0), roleid(0), userid(0), chanid(0), devid(0), mark() {}
};

#endif
