#ifndef DEVICEDBINFO_H
#define DEVICEDBINFO_H

#include <QMetaType>
#include <QString>

// One managed device (a DeviceTable row plus the run-time fields isMaster,
// loginState and loginPending, which are not stored).
class DeviceDBInfo
{
public:
    DeviceDBInfo() { clear(); }
    void clear();

    int deviceId;
    QString name;
    QString ip;
    int port;
    QString user;
    QString passwd; // the plain password; the store keeps it sealed at rest
    int myGroup;
    QString seqNum;
    int manufactory;
    int addingMode;
    int devclass;
    QString devstyle;
    int isMaster;
    int videoInNum;
    int videoOutNum;
    int alarmInNum;
    int alarmOutNum;
    int loginState;
    int loginPending;
    int saveAlarmVideo;
};

Q_DECLARE_METATYPE(DeviceDBInfo)

#endif
