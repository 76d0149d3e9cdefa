#include "CCommonMonitorViewHost.h"

#include "CCommon.h"
#include "PlanViewDatabase.h"
#include "ZMessageBox.h"

#include <QCoreApplication>

void CCommonMonitorViewHost::playPlanView(int viewId, int monitorIndex)
{
    CCommon::instance()->PlayPlanView(viewId, monitorIndex);
}

void CCommonMonitorViewHost::stopPlanView(int viewId, int monitorIndex)
{
    CCommon::instance()->StopPlanView(viewId, monitorIndex);
}

void CCommonMonitorViewHost::setWindowPolling(int monitor, int window, int paused)
{
    CCommon::instance()->SetWindowPolling(monitor, window, paused);
}

bool CCommonMonitorViewHost::isMonitorBindingEmpty(int monitor)
{
    return CCommon::instance()->IsMonitorBindingEmpty(monitor);
}

bool CCommonMonitorViewHost::monitorBindsDevice(int monitor, int deviceId)
{
    const CCommon::BindingMap bindings = CCommon::instance()->GetMonitorBindings(monitor);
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
    CCommon::instance()->RemoveDeviceFromMonitors(deviceId);
}

bool CCommonMonitorViewHost::viewLayout(int viewId, int *windowCount, int *customSplitId)
{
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
    ZMessageBox::showMessage(QCoreApplication::translate("MainWindow", "Please select a planview!"), ZMessageBox::Ok,
                             QCoreApplication::translate("MainWindow", "No selected view!"));
}
