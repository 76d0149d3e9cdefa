#ifndef REALTIMEMONITORPUSH_H
#define REALTIMEMONITORPUSH_H

#include "PushMonitorPort.h"

class RealTimeMonitor;

// The alarm pop-up's video panel: the live view's panel.
class RealTimeMonitorPush : public PushMonitorPort
{
public:
    explicit RealTimeMonitorPush(RealTimeMonitor *monitor) : m_monitor(monitor) {}

    void closeAllVideo() override;
    bool isOpeningFinished() const override;
    void resetSplit(int windows) override;
    int windowCount() const override;
    int windowIndex(int n) const override;
    void play(const PLAYDATA &data, bool record) override;

private:
    RealTimeMonitor *m_monitor;
};

#endif
