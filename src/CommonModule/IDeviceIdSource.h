#pragma once

#include <QList>

// The ids of the devices the device directory manages, for the bridge's
// requests that go to every device (time synchronisation).
//
// The bridge sits below the directory, so it asks through this interface; the
// directory implements it and is installed with CCommon::SetDeviceIdSource at
// start-up (GUI thread). Without one the bridge knows no devices.
class IDeviceIdSource
{
public:
    virtual ~IDeviceIdSource() = default;
    // Every managed device id, ascending.
    virtual QList<int> deviceIds() const = 0;
};
