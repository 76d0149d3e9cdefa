#ifndef LOCUSDBINFO_H
#define LOCUSDBINFO_H

#include <QString>

// One recorded PTZ track of LocusTable.
struct LocusDBInfo
{
    int id;
    QString name;
    QString device;  // the camera's device as the track page forms it
    int channel;

    LocusDBInfo() : id(0), channel(0) {}
};

#endif
