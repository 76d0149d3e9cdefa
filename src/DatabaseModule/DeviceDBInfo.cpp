/*
 * Resets a device record to zeros and empty strings; the constructor relies on it, as the integer
 * fields have no initialisers of their own.
 */
#include "DeviceDBInfo.h"

void DeviceDBInfo::clear()
{
    deviceId = 0;
    name.clear();
    ip.clear();
    port = 0;
    user.clear();
    passwd.clear();
    myGroup = 0;
    seqNum.clear();
    manufactory = 0;
    addingMode = 0;
    devclass = 0;
    devstyle.clear();
    isMaster = 0;
    videoInNum = 0;
    videoOutNum = 0;
    alarmInNum = 0;
    alarmOutNum = 0;
    loginState = 0;
    loginPending = 0;
    saveAlarmVideo = 0;
}
