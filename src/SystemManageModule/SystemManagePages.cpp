/*
 * Gathers the module's page registrations and its access to sub-stations behind one class. The
 * language source goes to the set-up pages alone, and both sub-station calls use the same
 * SlaveManage instance.
 */
#include "SystemManagePages.h"

#include "PageRegistry.h"
#include "SlaveManage.h"
#include "SlavePages.h"
#include "SystemSetupPages.h"
#include "UserManagePage.h"

void SystemManagePages::registerWith(PageRegistry &pages, std::function<QStringList()> languages)
{
    SystemSetupPages::registerWith(pages, std::move(languages));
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
