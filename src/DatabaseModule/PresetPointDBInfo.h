#ifndef PRESETPOINTDBINFO_H
#define PRESETPOINTDBINFO_H

#include <QString>

// One PTZ preset (a PresetPointTable row).
struct PresetPointDBInfo
{
    int id = 0;
    int presetPointId = 0; // also the preset number sent to the camera
    QString name;
    int myDevice = 0;
    int waynum = 0;
    QString demo;
};

#endif
