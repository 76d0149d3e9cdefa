#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// Login state of one face-verification server, as carried by
// CCommon::signalRefreshKestrelLoginStatus.
struct LoginKestrelDeviceInfo
{
    int serverId = 0;
    int loginState = 0;
    QString address;
    int port = 0;
    QString userName;
    int channelCount = 0;
    int onlineState = 0;
};

Q_DECLARE_METATYPE(LoginKestrelDeviceInfo)
