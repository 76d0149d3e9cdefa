#pragma once

#include "IPlanViewPanel.h"

class RealTimeMonitor;

// The view editor's monitor as the panel the bridge's preview plays on.
class PlanPreviewPanel : public IPlanViewPanel
{
public:
    explicit PlanPreviewPanel(RealTimeMonitor *monitor) : m_monitor(monitor) {}
    IPlanViewWindow *windowAt(int index) override;

private:
    RealTimeMonitor *m_monitor;
};
