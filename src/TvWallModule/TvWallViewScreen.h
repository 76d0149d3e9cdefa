#pragma once

#include "TvWallPageLayout.h"
#include "TvWallPanelPage.h"
#include "TvWallRecords.h"

#include <QList>
#include <QRect>

class DecoderNoticeView;
class PoorCtrBar;
class QGridLayout;
class TvWallSourceBindTable;
class VirtualScreen;
struct TvWallWindowInfo;

// The TV-wall page of the first live monitor: the chosen wall (or
// sub-station) as a grid of virtual screens, with the control bar below.
// Carries out the bar's commands on the selected screen or on all of them.
class TvWallViewScreen : public TvWallPanelPage
{
    Q_OBJECT
public:
    enum { SubStationIdBase = 10000, DelayedSceneReadMs = 1000, SplitErrorDelayMs = 200, MaxDecoderSplit = 36,
           PollingFailureDelayMs = 100 };

    explicit TvWallViewScreen(QWidget *panel = nullptr);
    ~TvWallViewScreen() override;

    // TvWallPanelPage
    QWidget *bindTable() const override;
    void onSlotRefreshTvWallStatusFunc() override;
    void setPageActive(int active) override;
    void setCurrentSelectPlanviewId(int viewId) override { m_selectedViewId = viewId; }
    void setViewPolling(const PlanViewDBInfo &view, bool start) override;
    void playOnSelectedWindow(int deviceId, int channel) override;

    void onSlotSwitchToTvwallFunc(int id);
    void onSlotSplitWindowNumFunc(int rows, int columns);
    void onSlotClearSceneDataFunc();
    void onSlotSendToDeviceFunc();
    // Checks the master's matrix against the stored wall and reads every
    // scene again; asked for by the operator, so a mismatch is reported.
    void onSlotRecyncSceneFunc();
    void onSlotDelayRecyncSceneFunc();
    void onSlotPollingActionFunc(bool start);
    // Free-window mode of the selected screen (walls with a master only).
    void onSlotEnableFreeWindowFunc();
    // The bar's save: asks for a name (AddViewWidget), then saves.
    void openSaveViewDialog();
    // Saves every bound screen's windows as a view named name_1, name_2...
    // in grid order.
    void onSlotAddPlanViewFunc(const QString &name);
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);
    // Unbinds the screens of a removed decoder; a login change only makes
    // them read their scene again.
    void resetData(int deviceId, int change);
    void setPollingState(bool polling);
    bool getSelectedWindowBindInfo(TvWallWindowInfo *out) const;

    PoorCtrBar *controlBar() const { return m_bar; }
    const QList<VirtualScreen *> &pages() const { return m_pages; }
    VirtualScreen *currentPage() const;
    void selectPage(VirtualScreen *page);
    const TvWallRecord &currentWall() const { return m_wall; }
    bool showsSubStation() const { return m_subStation > 0; }
    // The master decoder of the wall shown; 0 for a wall without one and
    // for a sub-station.
    int master() const { return m_subStation > 0 ? 0 : m_wall.master; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Who asked for the scenes again: the operator (sync, clear, a failed
    // request of a screen), or alarm pushes that moved windows on a decoder.
    enum ResyncCause { OperatorAsked, PushesMoved };

    void resyncScenes(ResyncCause cause);
    void reportMismatch(ResyncCause cause);
    void dropPushedWindow(int decoder, const QString &screenId, int window);
    VirtualScreen *newPage();
    void setPageCount(int n);
    void placePages(const TvWallPageLayout::Layout &layout);
    void readScene(VirtualScreen *page);
    void askPollingState(VirtualScreen *page, int flag);
    void stopPolling(VirtualScreen *page);
    bool refuseWhileBusy(VirtualScreen *page);
    void refreshBindTable();

    QGridLayout *m_grid = nullptr;
    PoorCtrBar *m_bar = nullptr;
    TvWallSourceBindTable *m_table = nullptr;
    QList<VirtualScreen *> m_pages;
    TvWallRecord m_wall;
    int m_subStation = 0;
    int m_pageActive = 1;
    bool m_polling = false;
    int m_current = 1;
    int m_selectedViewId = 0;
    // The wall shown was reported as not matching its master's matrix; a
    // box about it is open.
    bool m_mismatchReported = false;
    bool m_mismatchShowing = false;
};
