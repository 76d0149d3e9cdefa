#ifndef CRUISEPATHDBINFO_H
#define CRUISEPATHDBINFO_H

#include <QString>

// One client-run cruise path (a CruisePathTable row).
struct CruisePathDBInfo
{
    int id = 0;
    int pathId = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int channelId = 0;
    QString demo;
};

#endif
