/*
 * Plugs the face pages, panels and services into the main window's page registry. registerWith
 * makes the record types known to Qt, then hands over builders and a start and stop pair, none of
 * which it calls itself. The start function links the device manager to the face-compare manager
 * and, in one layout only, logs in the stored servers. The stop function clears that link and
 * destroys the realtime data.
 */
#include "FaceVerifyPages.h"

#include "CDevManager.h"
#include "CompareManageWidget.h"
#include "FaceCompareDataManager.h"
#include "FaceServer_Groups.h"
#include "GlobalDataCenter.h"
#include "PageRegistry.h"
#include "QueryAlamrResult.h"
#include "SqlVerifyServDatabase.h"
#include "VerifyServerInfo.h"
#include "VerifyAlarmInfo.h"
#include "VerifyRealtimeDataCenter.h"
#include "VerifyRealtimeWidget.h"
#include "VerifyServerManagerWidget.h"
#include "VerifySystemWidget.h"

namespace {

// The face-verification layout of the main window.
const int kFaceLayout = 2;

void startFaceServices(QObject *)
{
    // Set before the layout check, so the link is there in the other layouts too, where no stored
    // server is logged in here.
    CDevManager::instance()->links().addDeviceChannelsToServers = [](const DeviceDBInfo &device) {
        FaceCompareDataManager::instance()->addDeviceChannelsToServers(device);
    };
    if (GlobalDataCenter::instance()->getSysLayout() != kFaceLayout)
        return;
    // Start-up does not wait for the answers; offline servers stay offline.
    SqlVerifyServDatabase *store = SqlVerifyServDatabase::instance();
    VerifyServerInfo *servers = nullptr;
    // A zero count skips the loop, so a query that finds nothing and leaves the pointer null logs
    // in no server.
    int count = 0;
    store->queryVerifyServers(VerifyServerInfo(), &servers, &count);
    for (int i = 0; i < count; ++i)
        FaceCompareDataManager::instance()->loginServer(servers[i].ip, servers[i].port, servers[i].user,
                                                        servers[i].password);
    store->freeVerifyServers(servers, count);
}

void stopFaceServices()
{
    // Asks for an existing manager only, so that shutting down does not create one just to clear
    // its link.
    if (CDevManager *devices = CDevManager::existingInstance())
        devices->links().addDeviceChannelsToServers = nullptr;
    // After the pages went: the face-match records of the session go with them.
    VerifyRealtimeDataCenter::destroyInstance();
}

} // namespace

void FaceVerifyPages::registerWith(PageRegistry &pages)
{
    // Qt copies the arguments of queued signals by their registered type, so these calls must come
    // before such a signal carries one of the records.
    qRegisterMetaType<VerifyServerInfo>("VerifyServerInfo");
    qRegisterMetaType<FaceServer_Groups>("FaceServer_Groups");
    qRegisterMetaType<QList<FaceServer_Groups>>("QList<FaceServer_Groups>");
    qRegisterMetaType<VerifyAlarmInfo::VerifyPersonInfo>("VerifyAlarmInfo::VerifyPersonInfo");
    qRegisterMetaType<VerifyAlarmInfo>("VerifyAlarmInfo");
    qRegisterMetaType<QueryAlamrResult>("QueryAlamrResult");
    pages.addPage(PageId::VerifyRealtime, [](const PageRegistry::Request &request) {
        auto *page = new VerifyRealtimeWidget(request.parent);
        PageRegistry::Built built;
        built.widget = page;
        // The closure holds the bare page pointer, so it may be called only while the widget
        // lives.
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
    pages.addPage(PageId::VerifySystem, [](const PageRegistry::Request &request) {
        auto *page = new VerifySystemWidget(request.parent);
        PageRegistry::Built built;
        built.widget = page;
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
    pages.setEmbeddedPanel(PageRegistry::FaceServerPanel,
                           [](QWidget *parent) { return new VerifyServerManagerWidget(parent); });
    pages.setEmbeddedPanel(PageRegistry::FaceComparePanel,
                           [](QWidget *parent) { return new CompareManageWidget(parent); });
    pages.addServices(startFaceServices, stopFaceServices);
}
