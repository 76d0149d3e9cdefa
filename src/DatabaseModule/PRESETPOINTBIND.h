#ifndef PRESETPOINTBIND_H
#define PRESETPOINTBIND_H

#include <QMetaType>
#include <QString>

// One preset bound into a cruise path (a PresetPointBindTable row).
struct PRESETPOINTBIND
{
    int id = 0;
    int presetPointId = 0;   // the binding's own id
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int myPath = 0;          // pathId of the cruise path
    int myTime = 0;          // dwell, seconds
    int mySpeed = 0;
    int myPresetPointId = 0; // presetPointId of the bound preset
    QString demo;
};

Q_DECLARE_METATYPE(PRESETPOINTBIND)

#endif
