#pragma once

#include "IPlanViewPanel.h"

class VideoPanel;

// The view editor's monitor as the panel the bridge's preview plays on.
class PlanPreviewPanel : public IPlanViewPanel
{
public:
    explicit PlanPreviewPanel(VideoPanel *monitor) : m_monitor(monitor) {}
    IPlanViewWindow *windowAt(int index) override;

private:
    VideoPanel *m_monitor;
};
