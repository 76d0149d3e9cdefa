/*
 * Decides what happens to the view running on each of the four monitor pages when it is started,
 * polled or closed, or when a view or device changes. Pages are driven through IMonitorPage and
 * the plan-view work goes to the IMonitorViewHost. The current view id lives in the page, so a
 * stop has to read it before anything clears it. Pages are numbered from 1, but stopPlanView and
 * playPlanView take the number less one.
 */
#include "MonitorPageRules.h"

#include "IMonitorPage.h"
#include "IMonitorViewHost.h"


namespace {
const int ViewKind = 3;
const int ViewIdDigits = 6;
} // namespace

MonitorPageRules::MonitorPageRules(IMonitorViewHost *host) : m_host(host) {}

void MonitorPageRules::setPage(int n, IMonitorPage *page)
{
    // A number out of range is ignored, and page() answers null for it just as for a page not set.
    if (n >= 1 && n <= MonitorCount)
        m_pages[n - 1] = page;
}

IMonitorPage *MonitorPageRules::page(int n) const
{
    return n >= 1 && n <= MonitorCount ? m_pages[n - 1] : nullptr;
}

int MonitorPageRules::viewIdFromDragText(const QString &text)
{
    // The text must have seven characters with the kind digit at index 6: "0000423" gives view 42,
    // "0000424" gives 0. The size test comes first, so at() is not reached on a shorter text.
    if (text.size() != ViewIdDigits + 1 || text.at(ViewIdDigits).digitValue() != ViewKind)
        return 0;
    const QStringRef digits = text.leftRef(ViewIdDigits);
    // toInt() alone would also accept a sign, such as "-00042".
    for (const QChar c : digits) {
        if (!c.isDigit())
            return 0;
    }
    return digits.toInt();
}

void MonitorPageRules::layOut(IMonitorPage *page, int viewId)
{
    // If the host leaves these values as they are, neither split is applied and the page keeps its
    // layout. A custom split id above 0 wins over a window count.
    int windows = -1;
    int splitId = 0;
    m_host->viewLayout(viewId, &windows, &splitId);
    if (splitId > 0)
        page->applyCustomSplit(splitId);
    else if (windows > 0)
        page->splitScreen(windows);
}

void MonitorPageRules::startView(int n, IMonitorPage *page, int viewId)
{
    layOut(page, viewId);
    page->setCurrentViewId(viewId);
    m_host->playPlanView(viewId, n - 1);
}

void MonitorPageRules::playView(int n, const QString &dragText)
{
    IMonitorPage *p = page(n);
    const int viewId = viewIdFromDragText(dragText);
    if (!p || viewId <= 0)
        return;
    // With the TV wall page showing on page 1, the view goes to the wall and the page's own view
    // is left as it is.
    if (n == 1 && p->isTvWallPageVisible()) {
        p->runViewOnTvWall(viewId);
        return;
    }
    // Read before closeAllVideo, which reports polling off and so clears the id.
    const int previous = p->currentViewId();
    if (previous > 0) {
        // Windows paused by PTZ, recording and the like rotate again with the new view.
        for (int i = 1; i <= p->windowCount(); ++i) {
            p->setWindowRotationEnabled(i, true);
            m_host->setWindowPolling(n, i, 0);
        }
        p->setPollingStatus(false);
        p->setViewRunning(false);
        m_host->stopPlanView(previous, n - 1);
    }
    p->closeAllVideo();
    // Set after the close, whose polling-off report would otherwise undo it; startView then stores
    // the new id.
    p->setPollingStatus(true);
    p->setViewRunning(true);
    startView(n, p, viewId);
}

void MonitorPageRules::setPolling(int n, bool on)
{
    IMonitorPage *p = page(n);
    if (!p)
        return;
    if (!on) {
        const int running = p->currentViewId();
        if (running < 1)
            return;
        // Cleared before the host is called, so a second polling-off request finds an id below 1
        // and returns without stopping the view twice.
        p->setCurrentViewId(0);
        m_host->stopPlanView(running, n - 1);
        p->setViewRunning(false);
        return;
    }
    // Closing the video reports polling off first, which stops the view before.
    p->closeAllVideo();
    const int selected = p->selectedViewId();
    if (selected < 1) {
        p->setPollingStatus(false);
        m_host->showNoSelectedView();
        return;
    }
    startView(n, p, selected);
    p->setViewRunning(true);
    p->setPollingStatus(true);
}

void MonitorPageRules::viewDeleted(int viewId)
{
    for (int n = 1; n <= MonitorCount; ++n) {
        IMonitorPage *p = page(n);
        // Several pages may run the same view, so the loop goes on after a match.
        if (!p || !p->isViewRunning() || p->currentViewId() != viewId)
            continue;
        m_host->stopPlanView(viewId, n - 1);
        p->setViewRunning(false);
        p->setPollingStatus(false);
        p->closeAllVideo();
        p->setCurrentViewId(0);
    }
}

void MonitorPageRules::viewModified(int viewId)
{
    for (int n = 1; n <= MonitorCount; ++n) {
        IMonitorPage *p = page(n);
        if (!p || !p->isViewRunning() || p->currentViewId() != viewId)
            continue;
        m_host->stopPlanView(viewId, n - 1);
        p->setPollingStatus(false);
        p->closeAllVideo();
        p->setViewRunning(false);
        p->setPollingStatus(true);
        p->setViewRunning(true);
        // Writes the id again after the close cleared it, and asks the host for the layout anew,
        // so a changed split takes effect.
        startView(n, p, viewId);
    }
}

void MonitorPageRules::viewCheckState(int viewId, int state)
{
    if (state != 0)
        return;
    for (int n = 1; n <= MonitorCount; ++n) {
        IMonitorPage *p = page(n);
        if (!p || !p->isViewRunning() || p->currentViewId() != viewId)
            continue;
        m_host->stopPlanView(viewId, n - 1);
        p->setViewRunning(false);
        p->setCurrentViewId(0);
        p->setPollingStatus(false);
        p->closeAllVideo();
    }
}

void MonitorPageRules::deviceChanged(int deviceId, int mode)
{
    if (mode == DeviceAdded)
        return;
    // Which pages run a view with the device must be known before its
    // bindings leave the maps; the other pages keep running untouched.
    bool binds[MonitorCount] = {false, false, false, false};
    for (int n = 1; n <= MonitorCount; ++n) {
        IMonitorPage *p = page(n);
        binds[n - 1] = p && p->currentViewId() > 0 && m_host->monitorBindsDevice(n, deviceId);
    }
    m_host->removeDeviceFromMonitors(deviceId);
    for (int n = 1; n <= MonitorCount; ++n) {
        IMonitorPage *p = page(n);
        // An entry is true only for a page that is set, so p is not null beyond this test.
        if (!binds[n - 1])
            continue;
        // Asked after the removal, so it tells what is left: with no binding the page shuts down,
        // otherwise the same view restarts.
        const bool empty = m_host->isMonitorBindingEmpty(n);
        const int viewId = p->currentViewId();
        m_host->stopPlanView(viewId, n - 1);
        // Reports polling off, which clears the page's view id.
        p->closeAllVideo();
        if (empty) {
            p->setPollingStatus(false);
            p->setViewRunning(false);
            p->setCurrentViewId(0);
        } else {
            p->setCurrentViewId(viewId);
            m_host->playPlanView(viewId, n - 1);
            p->setPollingStatus(true);
            p->setViewRunning(true);
        }
    }
}

void MonitorPageRules::pageClosed(int n)
{
    IMonitorPage *p = page(n);
    if (!p)
        return;
    if (p->isViewRunning()) {
        p->setPollingStatus(false);
        // The id is still needed here; the close and the reset below clear it.
        m_host->stopPlanView(p->currentViewId(), n - 1);
    }
    p->closeAllVideo();
    p->setViewRunning(false);
    p->setCurrentViewId(0);
    p->splitScreen(4);
    p->setSelectedWindow(1);
    p->reapplyImageRatio();
}
