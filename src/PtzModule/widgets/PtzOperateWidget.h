// The PTZ tab of a live monitor page: the pad and five foldable boxes
// (presets, cruise paths, line scan, tracks, virtual mouse). It steers the
// camera of the window selected in its page's video panel, which announces
// it as a channel key (device id x 10000 + channel x 10 + 1; 0 for none).
#pragma once

#include "LiveSidePanel.h"

class PointPatroWidget;
class PresetPointWidget;
class PtzBasicWidget;
class PtzLineScanWidget;
class PtzPort;
class PtzTimerSource;
class QToolButton;
class QVBoxLayout;
class TaskPanel;
class TrackLocusWidget;

class PtzOperateWidget : public LiveSidePanel
{
    Q_OBJECT
public:
    explicit PtzOperateWidget(QWidget *parent = nullptr, PtzPort *port = nullptr,
                              PtzTimerSource *timers = nullptr);

    void setMonitorMode(int monitor) override;
    int monitorMode() const { return m_monitor; }
    int device() const { return m_device; }
    int channel() const { return m_channel; }

    PtzBasicWidget *pad() const { return m_pad; }
    TaskPanel *taskPanel() const { return m_panel; }
    PresetPointWidget *presetBox() const { return m_presets; }
    PointPatroWidget *cruiseBox() const { return m_cruise; }
    PtzLineScanWidget *lineScanBox() const { return m_lineScan; }
    TrackLocusWidget *trackBox() const { return m_tracks; }
    QToolButton *virtualMouseButton() const { return m_mouse; }

signals:
    void presetPointMsg(int channelId);

public slots:
    void presetPointMsgSlot(int channelId) override;

private:
    QVBoxLayout *m_layout;
    PtzBasicWidget *m_pad;
    TaskPanel *m_panel;
    PresetPointWidget *m_presets;
    PointPatroWidget *m_cruise;
    PtzLineScanWidget *m_lineScan;
    TrackLocusWidget *m_tracks;
    QToolButton *m_mouse;
    int m_device = 0;
    int m_channel = 0;
    int m_monitor = 0;
};
