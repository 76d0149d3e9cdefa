/*
 * Adapts one live monitor page widget to the interfaces that other code drives it through:
 * docking, view control and access to its windows. With VMS_HAS_REALMONITORMODULE defined,
 * ILiveMonitorPage joins the base list and isClosed() becomes an override. The adapter doesn't
 * keep the widget alive.
 */
#ifndef MONITORPAGECONTRACT_H
#define MONITORPAGECONTRACT_H

#include "IDetachablePage.h"
#include "IMonitorPage.h"
#include "IPlanViewPanel.h"

#include <QPointer>

class RealMonitorWidget;

#ifdef VMS_HAS_REALMONITORMODULE
#include "LiveScreenManager.h"
// The leading comma lets the macro extend a base list; the other branch expands to nothing, which
// leaves the list valid.
#define VMS_LIVE_MONITOR_PAGE , public ILiveMonitorPage
#else
#define VMS_LIVE_MONITOR_PAGE
#endif

// What the main window, the bridge and the live-screen manager need of one
// live monitor page, over the page widget itself.
class MonitorPageContract : public IDetachablePage, public IMonitorPage, public IPlanViewPanel VMS_LIVE_MONITOR_PAGE
{
public:
    explicit MonitorPageContract(RealMonitorWidget *page);

    RealMonitorWidget *page() const { return m_page; }

    // IDetachablePage
    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override;
    void pageShown() override;
    void pageClosing() override;

    // IMonitorPage
    int currentViewId() const override;
    void setCurrentViewId(int viewId) override;
    int selectedViewId() const override;
    bool isViewRunning() const override;
    void setViewRunning(bool running) override;
    void setPollingStatus(bool on) override;
    void closeAllVideo() override;
    int windowCount() const override;
    void setWindowRotationEnabled(int window, bool enabled) override;
    void splitScreen(int windows) override;
    void applyCustomSplit(int splitId) override;
    void setSelectedWindow(int window) override;
    void reapplyImageRatio() override;
    // With false here, MonitorPageRules::playView never takes its TV wall branch for this page.
    bool isTvWallPageVisible() const override { return false; }
    void runViewOnTvWall(int viewId) override { Q_UNUSED(viewId); }

    // IPlanViewPanel
    IPlanViewWindow *windowAt(int index) override;

    // ILiveMonitorPage
    bool isClosed() const
#ifdef VMS_HAS_REALMONITORMODULE
        override
#endif
        ;

private:
    // Turns null when the widget is destroyed, so page() can return null from then on.
    QPointer<RealMonitorWidget> m_page;
};

#undef VMS_LIVE_MONITOR_PAGE

#endif
