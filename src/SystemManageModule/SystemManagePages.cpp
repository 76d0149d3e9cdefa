#include "SystemManagePages.h"

#include "PageRegistry.h"
#include "SlaveManage.h"
#include "SlavePages.h"
#include "UserManagePage.h"

void SystemManagePages::registerWith(PageRegistry &pages)
{
    UserManagePage::registerWith(pages);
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
