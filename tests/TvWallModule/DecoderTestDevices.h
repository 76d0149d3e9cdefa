// Devices of the TV-wall tests: a directory record of class cls (1 encoder,
// 2 decoder) and model style, at 10.0.0.<id>:8000 with a fixed account.
#pragma once

#include "DeviceDBInfo.h"

inline DeviceDBInfo decoderTestDevice(int id, int cls, const QString &style)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QStringLiteral("device %1").arg(id);
    d.ip = QStringLiteral("10.0.0.%1").arg(id);
    d.port = 8000;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("pw");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = cls;
    d.devstyle = style;
    d.videoInNum = cls == 1 ? 4 : 0;
    return d;
}
