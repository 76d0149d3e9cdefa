// Names of the device and channel a face was captured at, from the device
// directory; empty when either is unknown or no directory runs.
#pragma once

#include <QString>

class FaceMatchNames
{
public:
    static QString deviceName(int deviceId);
    static QString channelName(int deviceId, int channel);
};
