/*
 * Passes plan-view and monitor requests on to the shared MonitorViews object, reads a view's
 * layout from the plan-view store, and tells the operator when no view is selected.
 */
#include "CCommonMonitorViewHost.h"

#include "MonitorViews.h"
#include "PlanViewDatabase.h"
#include "ViewWindowBindings.h"
#include "ZMessageBox.h"

#include <QCoreApplication>

void CCommonMonitorViewHost::playPlanView(int viewId, int monitorIndex)
{
    MonitorViews::instance()->play(viewId, monitorIndex);
}

void CCommonMonitorViewHost::stopPlanView(int viewId, int monitorIndex)
{
    MonitorViews::instance()->stop(viewId, monitorIndex);
}

void CCommonMonitorViewHost::setWindowPolling(int monitor, int window, int paused)
{
    MonitorViews::instance()->setWindowPolling(monitor, window, paused);
}

bool CCommonMonitorViewHost::isMonitorBindingEmpty(int monitor)
{
    return MonitorViews::instance()->isEmpty(monitor);
}

bool CCommonMonitorViewHost::monitorBindsDevice(int monitor, int deviceId)
{
    // Searches the channels bound to each window and stops at the first match; a monitor without
    // bindings gives false.
    const ViewWindowBindings bindings = MonitorViews::instance()->bindings(monitor);
    for (const QList<ChannelBindRecord> &window : bindings) {
        for (const ChannelBindRecord &binding : window) {
            if (binding.deviceId == deviceId)
                return true;
        }
    }
    return false;
}

void CCommonMonitorViewHost::removeDeviceFromMonitors(int deviceId)
{
    MonitorViews::instance()->removeDevice(deviceId);
}

bool CCommonMonitorViewHost::viewLayout(int viewId, int *windowCount, int *customSplitId)
{
    // The store is opened for this one read and closed before the result is checked, so found and
    // not found both release it. On failure the outputs keep their old values; on success both
    // pointers are written, so neither may be null.
    PlanViewDatabase store;
    if (!store.open())
        return false;
    PlanViewDBInfo view;
    const bool found = store.getPlanView(view, viewId);
    store.close();
    if (!found)
        return false;
    *windowCount = view.wndNum;
    *customSplitId = view.cuspid;
    return true;
}

void CCommonMonitorViewHost::showNoSelectedView()
{
    // The translation context is "MainWindow", not this class, and must match the context in the
    // translation files.
    ZMessageBox::showMessage(QCoreApplication::translate("MainWindow", "Please select a planview!"), ZMessageBox::Ok,
                             QCoreApplication::translate("MainWindow", "No selected view!"));
}
