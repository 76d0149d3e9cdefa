/*
 * Passes calls from four interfaces on to one RealMonitorWidget, which it watches through a
 * QPointer and does not own. The widget may be destroyed first: commands then do nothing, and
 * queries answer 0, false or null, while isClosed() answers true. Calls about single video windows
 * go a step deeper, through the page's body to its panel. Signals travel the other way, from the
 * page to callbacks given to the two connect methods.
 */
#include "MonitorPageContract.h"

#include "MonitorWidget.h"
#include "RealMonitorWidget.h"
#include "RealTimeMonitor.h"
#include "SingleScreen.h"

MonitorPageContract::MonitorPageContract(RealMonitorWidget *page) : m_page(page) {}

void MonitorPageContract::attachToMainWindow()
{
    if (m_page)
        m_page->hideTitleBar();
}

// The title bar comes back for each page, but only a page with monitorIndex() of 2 or more has its
// selection moved to window 1; lower indexes keep theirs.
void MonitorPageContract::detachFromMainWindow()
{
    if (!m_page)
        return;
    m_page->showTitleBar();
    if (m_page->monitorIndex() > 1)
        m_page->setSelectedWnd(1);
}

bool MonitorPageContract::isDetached() const
{
    return m_page && m_page->isDetached();
}

void MonitorPageContract::pageShown()
{
    if (m_page)
        m_page->setClosed(false);
}

void MonitorPageContract::pageClosing()
{
    if (m_page)
        m_page->setClosed(true);
}

void MonitorPageContract::connectButtons(std::function<void()> onReturn, std::function<void()> onClose)
{
    if (!m_page)
        return;
    // The page is sender and context at once, so the connections end with it. Each call adds a
    // further pair, so connecting twice would run the callbacks twice per signal.
    QObject::connect(m_page, &RealMonitorWidget::returnToWidget, m_page, std::move(onReturn));
    QObject::connect(m_page, &RealMonitorWidget::closeWindow, m_page, std::move(onClose));
}

void MonitorPageContract::connectRequests(std::function<void(const QString &)> playView,
                                          std::function<void(bool)> polling)
{
    if (!m_page)
        return;
    QObject::connect(m_page, &RealMonitorWidget::planviewDoubleClicked, m_page, std::move(playView));
    QObject::connect(m_page, &RealMonitorWidget::pollingSignal, m_page, std::move(polling));
}

// The position is in global coordinates; it is handed on unconverted.
void MonitorPageContract::dropChannelText(const QString &text, const QPoint &globalPos)
{
    if (m_page)
        m_page->dropDragText(text, globalPos);
}

int MonitorPageContract::currentViewId() const { return m_page ? m_page->currentViewId() : 0; }
void MonitorPageContract::setCurrentViewId(int viewId) { if (m_page) m_page->setCurrentViewId(viewId); }
int MonitorPageContract::selectedViewId() const { return m_page ? m_page->selectedViewId() : 0; }
bool MonitorPageContract::isViewRunning() const { return m_page && m_page->isViewRunning(); }
void MonitorPageContract::setViewRunning(bool running) { if (m_page) m_page->setViewRunning(running); }
void MonitorPageContract::setPollingStatus(bool on) { if (m_page) m_page->setPollingStatus(on); }
void MonitorPageContract::closeAllVideo() { if (m_page) m_page->closeAllVideo(); }
int MonitorPageContract::windowCount() const { return m_page ? m_page->windowCount() : 0; }
void MonitorPageContract::splitScreen(int windows) { if (m_page) m_page->splitScreen(windows); }
void MonitorPageContract::applyCustomSplit(int splitId) { if (m_page) m_page->applyCustomSplit(splitId); }
void MonitorPageContract::setSelectedWindow(int window) { if (m_page) m_page->setSelectedWnd(window); }

void MonitorPageContract::reapplyImageRatio()
{
    if (m_page && m_page->body())
        m_page->body()->applyImageRatio();
}

// Windows count from 1: with four windows, 1 to 4 are accepted, while 0 and 5 are ignored.
void MonitorPageContract::setWindowRotationEnabled(int window, bool enabled)
{
    if (!m_page || !m_page->body() || !m_page->body()->panel())
        return;
    // Only an existing window: the panel falls back to its first one otherwise.
    if (window < 1 || window > m_page->windowCount())
        return;
    if (SingleScreen *w = m_page->body()->panel()->windowAt(window))
        w->setRotationEnabled(enabled);
}

// The index goes to the panel unchecked, so a caller that must tell a real window from a fallback
// has to compare it with windowCount() first.
IPlanViewWindow *MonitorPageContract::windowAt(int index)
{
    if (!m_page || !m_page->body() || !m_page->body()->panel())
        return nullptr;
    return m_page->body()->panel()->windowAt(index);
}

// A destroyed page counts as closed, so no caller takes it for an open one.
bool MonitorPageContract::isClosed() const
{
    return !m_page || m_page->isClosed();
}

bool MonitorPageContract::isTvWallPageVisible() const
{
    return m_page && m_page->body()->panel()->isTvWallPageVisible();
}

void MonitorPageContract::runViewOnTvWall(int viewId)
{
    if (m_page)
        m_page->onSlotDoubleClickedRunPlanviewFunc(viewId);
}
