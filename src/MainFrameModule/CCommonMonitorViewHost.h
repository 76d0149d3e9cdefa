#ifndef CCOMMONMONITORVIEWHOST_H
#define CCOMMONMONITORVIEWHOST_H

#include "IMonitorViewHost.h"

// The monitor pages' views through CCommon's running-view maps and the
// view store (opened and closed around each lookup).
class CCommonMonitorViewHost : public IMonitorViewHost
{
public:
    void playPlanView(int viewId, int monitorIndex) override;
    void stopPlanView(int viewId, int monitorIndex) override;
    void setWindowPolling(int monitor, int window, int paused) override;
    bool isMonitorBindingEmpty(int monitor) override;
    bool monitorBindsDevice(int monitor, int deviceId) override;
    void removeDeviceFromMonitors(int deviceId) override;
    bool viewLayout(int viewId, int *windowCount, int *customSplitId) override;
    void showNoSelectedView() override;
};

#endif
