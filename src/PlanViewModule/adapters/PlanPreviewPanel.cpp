/*
 * Looks up a preview window by its number, counted from 1, giving null outside the monitor's
 * range.
 */
#include "PlanPreviewPanel.h"

#include "VideoPanel.h"
#include "VideoPanelWindow.h"

IPlanViewWindow *PlanPreviewPanel::windowAt(int index)
{
    return index >= 1 && index <= m_monitor->windowCount() ? m_monitor->videoWindow(index) : nullptr;
}
