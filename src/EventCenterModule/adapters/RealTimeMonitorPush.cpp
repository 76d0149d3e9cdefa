/*
 * Passes the calls of the push-monitor port on to the wrapped VideoPanel and keeps no state
 * between them.
 */
#include "RealTimeMonitorPush.h"

#include "VideoPanel.h"
#include "VideoPanelWindow.h"

void RealTimeMonitorPush::closeAllVideo() { m_monitor->closeAllVideo(); }
bool RealTimeMonitorPush::isOpeningFinished() const { return m_monitor->isOpeningFinished(); }
void RealTimeMonitorPush::resetSplit(int windows) { m_monitor->resetSplitWnd(windows); }
int RealTimeMonitorPush::windowCount() const { return m_monitor->windowCount(); }

int RealTimeMonitorPush::windowIndex(int n) const
{
    const VideoPanelWindow *window = m_monitor->videoWindow(n);
    // 0 also stands for "no window at n", so a caller cannot tell it from a window whose index is
    // 0.
    return window ? window->index() : 0;
}

void RealTimeMonitorPush::play(const PLAYDATA &data, bool record)
{
    // Raises the panel's own signal, so playing is done by whatever is connected to it.
    emit m_monitor->signalPvplay(data, record);
}
