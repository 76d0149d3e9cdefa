#ifndef SIMENCODERRECORD_H
#define SIMENCODERRECORD_H

#include "CDevManager.h"

// The record of an encoder of the simulated site as the add-device page
// stores it: reached by address, port 37777, account admin / pw1.
inline DeviceDBInfo simEncoderRecord(int id, const QString &name, const QString &ip, int channels)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = name;
    d.ip = ip;
    d.port = 37777;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("pw1");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = 1;
    d.videoInNum = channels;
    return d;
}

#endif
