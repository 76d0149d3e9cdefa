/*
 * Keeps which stored view runs on each monitor page and passes its bindings, grouped by window, to
 * that page's panel. play loads and records a view, then has poll start the windows; stop goes
 * through poll again before it forgets the bindings. Each monitor's state has its own mutex, while
 * the panels sit in a file-level array outside the instance.
 */
#include "MonitorViews.h"

#include "IPlanViewPanel.h"
#include "StoreViewSource.h"
#include "ViewEditBindings.h"
#include "ZMessageBox.h"

#include <algorithm>

namespace {
MonitorViews *s_instance = nullptr;
// Not part of the instance: a panel stays installed across deleteInstance and serves the next
// instance too.
IPlanViewPanel *s_panels[MonitorViews::MonitorCount] = {};

bool isMonitor(int monitor)
{
    return monitor >= 1 && monitor <= MonitorViews::MonitorCount;
}
}

MonitorViews *MonitorViews::instance()
{
    if (!s_instance)
        s_instance = new MonitorViews;
    return s_instance;
}

MonitorViews *MonitorViews::existingInstance()
{
    return s_instance;
}

void MonitorViews::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void MonitorViews::setPanel(int monitor, IPlanViewPanel *panel)
{
    if (isMonitor(monitor))
        s_panels[monitor - 1] = panel;
}

void MonitorViews::play(int viewId, int monitorIndex)
{
    // The index counts from 0 and the check from 1: index 3 is tested as monitor 4 and passes,
    // index 4 as 5 and is refused.
    if (!isMonitor(monitorIndex + 1))
        return;
    Monitor &mon = m_monitors[monitorIndex];
    IViewStoreSource *source = StoreViewSource::active();
    PlanViewDBInfo view;
    source->view(viewId, &view);
    QList<ChannelBindRecord> bindings = source->bindings(viewId);
    // Checked before the monitor is touched, so an empty view leaves what runs there as it was.
    if (bindings.isEmpty()) {
        ZMessageBox::showMessage(tr("View Plan is empty!"), ZMessageBox::Ok, QString(), 0);
        return;
    }
    // Stable, so bindings of the same window keep the order the source gave them.
    std::stable_sort(bindings.begin(), bindings.end(),
                     [](const ChannelBindRecord &a, const ChannelBindRecord &b) {
                         return a.wndIndex < b.wndIndex;
                     });
    {
        // Locked in a block of its own: poll takes the same non-recursive mutex, which must be
        // free again before that call.
        QMutexLocker lock(&mon.mutex);
        mon.view = view;
        for (const ChannelBindRecord &b : bindings)
            mon.bindings[b.wndIndex].append(b);
        mon.viewId = viewId;
    }
    poll(monitorIndex + 1, true);
}

void MonitorViews::poll(int monitor, bool start)
{
    if (!isMonitor(monitor))
        return;
    Monitor &mon = m_monitors[monitor - 1];
    IPlanViewPanel *panel = s_panels[monitor - 1];
    // Held through the window calls below, so a window must not call back from them into a method
    // that locks this monitor; the thread would block itself.
    QMutexLocker lock(&mon.mutex);
    if (mon.viewId < 0 || !panel)
        return;
    for (auto it = mon.bindings.constBegin(); it != mon.bindings.constEnd(); ++it) {
        IPlanViewWindow *w = panel->windowAt(it.key());
        if (!w)
            continue;  // a split without that window
        if (start) {
            w->setPlanViewBindings(it.value());
            w->startPlanViewTimer();
        } else {
            w->stopPlanView();
        }
    }
}

void MonitorViews::stop(int, int monitorIndex)
{
    if (!isMonitor(monitorIndex + 1))
        return;
    // Has to precede the clearing: poll finds the windows through the bindings and returns at once
    // when viewId is -1.
    poll(monitorIndex + 1, false);
    Monitor &mon = m_monitors[monitorIndex];
    QMutexLocker lock(&mon.mutex);
    mon.bindings.clear();
    mon.viewId = -1;
}

int MonitorViews::setWindowPolling(int monitor, int window, int paused)
{
    if (!isMonitor(monitor))
        return 0;
    Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    for (auto it = mon.bindings.begin(); it != mon.bindings.end(); ++it)
        for (ChannelBindRecord &b : it.value())
            if (b.wndIndex == window)
                b.hold = paused;
    return 0;
}

bool MonitorViews::isEmpty(int monitor) const
{
    if (!isMonitor(monitor))
        return true;
    const Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    // The lists are examined, not the number of keys, because removeDevice can leave a window's
    // key with an empty list.
    for (const QList<ChannelBindRecord> &list : mon.bindings)
        if (!list.isEmpty())
            return false;
    return true;
}

int MonitorViews::viewId(int monitor) const
{
    if (!isMonitor(monitor))
        return -1;
    const Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    return mon.viewId;
}

ViewWindowBindings MonitorViews::bindings(int monitor) const
{
    if (!isMonitor(monitor))
        return ViewWindowBindings();
    const Monitor &mon = m_monitors[monitor - 1];
    QMutexLocker lock(&mon.mutex);
    return mon.bindings;
}

void MonitorViews::removeDevice(int device)
{
    for (Monitor &mon : m_monitors) {
        QMutexLocker lock(&mon.mutex);
        for (auto it = mon.bindings.begin(); it != mon.bindings.end(); ++it) {
            QList<ChannelBindRecord> &list = it.value();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [device](const ChannelBindRecord &b) { return b.deviceId == device; }),
                       list.end());
        }
    }
    ViewEditBindings::instance()->removeDevice(device);
}
