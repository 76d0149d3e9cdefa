#ifndef IMONITORVIEWHOST_H
#define IMONITORVIEWHOST_H

// The view store and the running-view maps behind the monitor pages.
// Monitors count 1 to 4 here except where named an index (0 to 3).
class IMonitorViewHost
{
public:
    virtual ~IMonitorViewHost() = default;
    virtual void playPlanView(int viewId, int monitorIndex) = 0;
    virtual void stopPlanView(int viewId, int monitorIndex) = 0;
    virtual void setWindowPolling(int monitor, int window, int paused) = 0;
    virtual bool isMonitorBindingEmpty(int monitor) = 0;
    virtual bool monitorBindsDevice(int monitor, int deviceId) = 0;
    virtual void removeDeviceFromMonitors(int deviceId) = 0;
    // False when the view is not stored; the outputs are then left alone.
    virtual bool viewLayout(int viewId, int *windowCount, int *customSplitId) = 0;
    // Polling switched on with no view chosen.
    virtual void showNoSelectedView() = 0;
};

#endif
