#pragma once

#include "PlanViewDBInfo.h"
#include "ViewWindowBindings.h"

#include <QCoreApplication>
#include <QMutex>

class IPlanViewPanel;

// The views running on the live monitor pages 1 to 4: which view each runs
// and its bindings by window, handed to the page's windows to rotate.
class MonitorViews
{
    Q_DECLARE_TR_FUNCTIONS(MonitorViews)
public:
    enum { MonitorCount = 4 };

    // Created on the first call; CCommon::DeleteInstance deletes it before the
    // bridge, so each session (and each test) starts with no view running.
    static MonitorViews *instance();
    static MonitorViews *existingInstance();
    static void deleteInstance();

    // The live view installs monitor page 1 to 4's panel (nullptr when it goes).
    static void setPanel(int monitor, IPlanViewPanel *panel);

    // Runs the stored view on monitor index 0 to 3 (a message and nothing
    // else when it binds nothing).
    void play(int viewId, int monitorIndex);
    // Starts or stops the windows of monitor 1 to 4 on their bindings.
    void poll(int monitor, bool start);
    void stop(int viewId, int monitorIndex);
    int setWindowPolling(int monitor, int window, int paused);
    bool isEmpty(int monitor) const;
    // The view running on monitor 1 to 4, -1 when none.
    int viewId(int monitor) const;
    ViewWindowBindings bindings(int monitor) const;
    // Drops the device's bindings from every monitor and from the view in edit.
    void removeDevice(int device);

private:
    MonitorViews() = default;

    struct Monitor
    {
        ViewWindowBindings bindings;
        mutable QMutex mutex;
        int viewId = -1;
        PlanViewDBInfo view;
    };
    Monitor m_monitors[MonitorCount];
};
