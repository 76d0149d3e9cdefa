#ifndef USERDBINFO_H
#define USERDBINFO_H

#include "LogDBInfo.h"

#include <QList>

// One role of table_role; also the role filter.
struct RoleDBInfo
{
    int id;
    char name[32];
    int right;   // menu-rights word, bit (n - 4) for menu right n
    int org;
    char mark[64];
    QList<ChanRightDBInfo> rights;  // carried for the pages; the store neither fills nor reads it

    RoleDBInfo() : id(0), name(), right(0), org(0), mark() {}
};

// One local user of table_user; also the user filter.
struct UserDBInfo
{
    int id;
    char name[32];
    // The stored password value: always the salted hash (UserPasswordHash), or
    // empty in records read back from a row that still holds an old plain value.
    char password[64];
    int status;  // not stored: 0 in every queried record
    int remix;
    int role;
    int right;
    int org;
    char mark[64];
    QList<ChanRightDBInfo> rights;

    UserDBInfo() : id(0), name(), password(), status(0), remix(0), role(0), right(0), org(0), mark() {}
};

// Menu rights as bits of the rights word.
enum MenuRight {
    MenuRightPreview = 4,
    MenuRightPlayback = 5,
    MenuRightAlarmManage = 6,
    MenuRightLogSearch = 7,
    MenuRightTvWall = 8,
    MenuRightEmap = 9,
    MenuRightDeviceShow = 10,
    MenuRightDeviceConfig = 12,
    MenuRightPlanConfig = 14,
    MenuRightUserManage = 15,
    MenuRightVideoDownload = 17
};

inline int menuRightBit(int right) { return 1 << (right - 4); }

#endif
