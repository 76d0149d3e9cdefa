/*
 * Looks up display names through the device manager and turns a failed lookup into an empty
 * string.
 */
#include "FaceMatchNames.h"

#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "GroupChannelRecord.h"

namespace {

const int kVideoChannel = 1;  // video input

} // namespace

QString FaceMatchNames::deviceName(int deviceId)
{
    DeviceDBInfo device;
    // Asking for a name must not start a device manager, so a missing one is simply a miss.
    const CDevManager *devices = CDevManager::existingInstance();
    return devices && devices->getDevice(deviceId, &device) ? device.name : QString();
}

QString FaceMatchNames::channelName(int deviceId, int channel)
{
    GroupChannelRecord record;
    const CDevManager *devices = CDevManager::existingInstance();
    return devices && devices->getChannel(deviceId, channel, kVideoChannel, &record) ? record.name : QString();
}
