/*
 * Adapts a VideoPanel to the PushMonitorPort interface, so that code written against the port can
 * drive the panel.
 */
#ifndef REALTIMEMONITORPUSH_H
#define REALTIMEMONITORPUSH_H

#include "PushMonitorPort.h"

class VideoPanel;

// The alarm pop-up's video panel: the live view's panel (VideoPanel).
class RealTimeMonitorPush : public PushMonitorPort
{
public:
    explicit RealTimeMonitorPush(VideoPanel *monitor) : m_monitor(monitor) {}

    void closeAllVideo() override;
    bool isOpeningFinished() const override;
    void resetSplit(int windows) override;
    int windowCount() const override;
    int windowIndex(int n) const override;
    void play(const PLAYDATA &data, bool record) override;

private:
    // Not owned and never deleted here: the panel must outlive this adapter.
    VideoPanel *m_monitor;
};

#endif
