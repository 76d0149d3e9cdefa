#ifndef MAPDBINFO_H
#define MAPDBINFO_H

#include <QMetaType>

// One map or hot zone of table_emap.
struct MapDBInfo
{
    int id;
    char name[64];
    char url[512];   // the map's picture, a copy under the map picture folder
    int parent;      // 0 for a top map; as a filter -1 means any parent
    double posx;
    double posy;
    char mark[256];

    MapDBInfo() : id(0), name(), url(), parent(-1), posx(0), posy(0), mark() {}
};

// One channel placed on a map, a row of table_emap_device.
struct MapDevDBInfo
{
    int id;
    char name[64];
    int devid;
    int chanid;
    int mapid;
    double posx;
    double posy;
    double angle;
    char mark[256];

    MapDevDBInfo() : id(0), name(), devid(0), chanid(0), mapid(0), posx(0), posy(0), angle(0), mark() {}
};

Q_DECLARE_METATYPE(MapDBInfo)
Q_DECLARE_METATYPE(MapDevDBInfo)

#endif
