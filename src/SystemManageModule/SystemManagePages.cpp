#include "SystemManagePages.h"

#include "PageRegistry.h"
#include "SlaveManage.h"
#include "SlavePages.h"

void SystemManagePages::registerWith(PageRegistry &pages)
{
    SlavePages::registerWith(pages);
}

SubStationLookup *SystemManagePages::subStations()
{
    return SlaveManage::instance();
}

void SystemManagePages::removeDeviceChannels(int deviceId, int channelCount)
{
    SlaveManage::instance()->removeDeviceChannels(deviceId, channelCount);
}
