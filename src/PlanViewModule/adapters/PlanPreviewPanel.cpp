#include "PlanPreviewPanel.h"

#include "RealTimeMonitor.h"
#include "SingleScreen.h"

IPlanViewWindow *PlanPreviewPanel::windowAt(int index)
{
    return index >= 1 && index <= m_monitor->windowCount() ? m_monitor->windowAt(index) : nullptr;
}
