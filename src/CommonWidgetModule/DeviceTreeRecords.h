#pragma once

#include <QList>
#include <QMap>
#include <QString>

// What the device tree reads of the device directory, in the directory's own
// field names so that an adapter only copies fields.

struct DeviceTreeDevice
{
    int deviceId = 0;
    QString name;
    int myGroup = 0;
    int videoInNum = 0;
    int videoOutNum = 0;
    int alarmInNum = 0;
    int loginState = 0; // 1 logged in
};

// One channel entry of a group (and one checked channel handed out).
struct DeviceTreeChannel
{
    int myGroup = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int style = 1; // 1 video input, 2 alarm input, 3 video output
};

struct DeviceTreeGroup
{
    int groupId = 0;
    QString name;
    QMap<int, QList<DeviceTreeChannel>> channels; // by device id
};
