#pragma once

#include <QString>

// Texts of a device's login state in the status column of the device tables
// (a failed test login says LoginResultText::failureText).
class DeviceStateText
{
public:
    // "Online", "Offline/Wrong Passwd", ... (translated).
    static QString statusText(int loginState);
};
