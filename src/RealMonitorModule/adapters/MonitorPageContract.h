/*
 * Lets one object stand for a live page in four roles, so each user can hold just the interface it
 * needs while all of them act on the same widget. The page pointer is the sole state kept here;
 * everything else is asked of the page at call time, so there is nothing to keep in step.
 */
#ifndef MONITORPAGECONTRACT_H
#define MONITORPAGECONTRACT_H

#include "IDetachablePage.h"
#include "IMonitorPage.h"
#include "IPlanViewPanel.h"
#include "LiveScreenManager.h"

#include <QPointer>

class RealMonitorWidget;

// What the main window, the bridge and the live-screen manager need of one
// live monitor page, over the page widget itself.
class MonitorPageContract : public IDetachablePage, public IMonitorPage, public IPlanViewPanel, public ILiveMonitorPage
{
public:
    explicit MonitorPageContract(RealMonitorWidget *page);

    // Null once the page has been destroyed, so test it on each use.
    RealMonitorWidget *page() const { return m_page; }

    // IDetachablePage
    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override;
    void pageShown() override;
    void pageClosing() override;
    // The callbacks are stored in the page's connections, so whatever they capture must stay valid
    // as long as the page can emit.
    void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) override;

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
    bool isTvWallPageVisible() const override;
    void runViewOnTvWall(int viewId) override;
    void dropChannelText(const QString &text, const QPoint &globalPos) override;
    void connectRequests(std::function<void(const QString &viewText)> playView,
                         std::function<void(bool on)> polling) override;

    // IPlanViewPanel
    IPlanViewWindow *windowAt(int index) override;

    // ILiveMonitorPage
    bool isClosed() const override;

private:
    // Not owned. It turns null by itself when the widget is destroyed, which is why the methods
    // test it before use.
    QPointer<RealMonitorWidget> m_page;
};

#endif
