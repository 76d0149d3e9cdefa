#pragma once

#include <QString>

// Texts of a device's login state: the status column of the device tables
// and the message line of a test login.
class DeviceStateText
{
public:
    // "Online", "Offline/Wrong Passwd", ... (translated).
    static QString statusText(int loginState);
    // "Wrong Passwd", "Timeout", ... "Fail" for a failed test login (translated).
    static QString testLoginFailureText(int result);
};
