/*
 * Builds the set of callbacks through which the device directory reaches the bridge, the stores,
 * the media files and the clock. The bridge is looked up at each call instead of being captured,
 * so the links can be built before it exists and called after it has gone.
 */
#include "DeviceDirectoryLinks.h"

#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "MediaFiles.h"
#include "MonitorViews.h"
#include "NvdNodeInfo.h"
#include "PlanViewDatabase.h"
#include "SqlDeviceDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlPresetDatabase.h"

#include <QFile>
#include <QThread>

DeviceDirectoryLinks DeviceDirectoryLinks::defaults()
{
    DeviceDirectoryLinks links;
    // The bridge may be gone at shutdown; requests then go nowhere.
    links.login = [](const DeviceDBInfo &device, bool test) {
        if (CCommon *bridge = CCommon::existingInstance())
            bridge->LoginDevice(device, test);
    };
    links.relogin = [](const DeviceDBInfo &device) {
        if (CCommon *bridge = CCommon::existingInstance())
            bridge->ReloginDevice(device);
    };
    links.release = [](int deviceId, int deviceClass) {
        if (CCommon *bridge = CCommon::existingInstance())
            bridge->ReleaseDevice(deviceId, deviceClass);
    };
    links.setAlarmVideoLocalAbility = [](const QString &deviceId, bool storeLocally) {
        if (CCommon *bridge = CCommon::existingInstance())
            bridge->SetAlarmVideoLocalAbility(deviceId, storeLocally);
    };
    links.removeDeviceFromMonitors = [](int deviceId) {
        // The bridge is only tested here, not used: once it has gone, MonitorViews is not touched
        // either.
        if (CCommon::existingInstance())
            MonitorViews::instance()->removeDevice(deviceId);
    };
    links.deleteDecoderNodes = [](int masterId) {
        NvdNodeInfo filter;
        // The master's id is the only field set, so the nodes are chosen by their master.
        filter.master = masterId;
        SqlDeviceDatabase::instance()->deleteNvdNode(filter);
    };
    links.removeViewBindings = [](int deviceId) {
        // A store object of its own for each call. When it can't be opened the bindings stay, and
        // the caller is not told.
        PlanViewDatabase store;
        if (store.open()) {
            store.delChannelBindByDeviceId(deviceId);
            store.close();
        }
    };
    links.removePresetsAndCruises = [](int deviceId) {
        SqlPresetDatabase store;
        if (store.open()) {
            // One opening serves all three deletions: the preset points, their bindings and the
            // cruise paths.
            store.deletePresetPointByDevice(deviceId);
            store.deletePresetPointBindByDevice(deviceId);
            store.deleteCruisePathByDevice(deviceId);
            store.close();
        }
    };
    links.deleteStoredAlarms = [](int deviceId, std::function<void(int, int)> progress,
                                  std::function<void(bool)> done) {
        // The callbacks are taken by value and moved on, as they are called after this link has
        // returned.
        SqlEventDatabase::instance()->removeDeviceAlarms(deviceId, std::move(progress), std::move(done));
    };
    links.hasStoredAlarms = [](int deviceId) { return SqlEventDatabase::instance()->hasDeviceAlarms(deviceId); };
    links.listMediaFiles = &MediaFiles::ListMediaFiles;
    links.removeMediaFile = [](const QString &path) { return QFile::remove(path); };
    links.nowMs = &GlobalDataCenter::steadyMs;
    // ms must not be negative: the conversion to an unsigned type would turn -1 into an extremely
    // long sleep.
    links.pauseMs = [](int ms) { QThread::msleep(ulong(ms)); };
    // Links not set above, such as removeEventPlans, are still empty. Calling an empty
    // std::function throws std::bad_function_call, so a caller has to test a link first.
    return links;
}
