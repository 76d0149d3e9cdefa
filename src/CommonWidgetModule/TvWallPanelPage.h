// The TV-wall page the first live monitor's video panel shows in its
// "Video-wall" area. Built by the TV-wall module through the factory the
// registry hands the panel, so the live view never links the TV walls.
#pragma once

#include "PlanViewDBInfo.h"

#include <QWidget>

#include <functional>

class TvWallPanelPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The page and its bound-source table, both children of the panel.
    using Factory = std::function<TvWallPanelPage *(QWidget *panel)>;

    // The table listing the sources of the selected decoder window; the
    // panel places it under itself and shows it on signalSwitchDetail.
    virtual QWidget *bindTable() const = 0;
    // Reloads the wall list and shows the first wall.
    virtual void onSlotRefreshTvWallStatusFunc() = 0;
    virtual void setPageActive(int active) = 0;
    virtual void setCurrentSelectPlanviewId(int viewId) = 0;
    // Starts polling the view on the selected screen or stops it (view id -1).
    virtual void setViewPolling(const PlanViewDBInfo &view, bool start) = 0;
    // Plays a channel (counted from 1) of a device on the selected decoder window.
    virtual void playOnSelectedWindow(int deviceId, int channel) = 0;

signals:
    void signalBack();
    void pollingSignal(bool start);
    void signalSyncListTable();
    void signalSwitchDetail(bool show);
};
