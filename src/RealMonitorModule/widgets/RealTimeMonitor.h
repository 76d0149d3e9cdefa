// The video panel every page with video embeds: the split grid, its control
// bar, the playback slider, the custom split dialog and, on the first live
// monitor, the TV-wall page. Other modules reach it through VideoPanel only.
#pragma once

#include "FullScreenChoreography.h"
#include "PlayData.h"
#include "TvWallPanelPage.h"
#include "VideoPanel.h"
#include "WndSplit.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>

class CustomSplitStorage;
class NoticeView;
class CustomSplitWidget;
class PanelViewStore;
class PlayControlSlider;
class QStackedWidget;
class QVBoxLayout;
class RealCtrlBar;
class RealTimeScreen;
class SingleScreen;

class RealTimeMonitor : public VideoPanel
{
    Q_OBJECT
public:
    explicit RealTimeMonitor(QWidget *parent = nullptr);
    ~RealTimeMonitor() override;

    SingleScreen *windowAt(int n) const;
    VideoPanelWindow *videoWindow(int n) const override;
    SingleScreen *windowAtOrSelected(int n) const;
    int selectedWindowIndex() const override;
    int windowCount() const override;
    int windowHandle(int n) const override;
    SingleScreen *windowByHandle(int handle) const;
    int windowIndexByHandle(int handle) const override;
    void closeAllVideo() override;
    void splitScreen(int n) override;
    void setMonitorMode(int mode) override;
    int monitorMode() const { return m_mode; }
    void setMonitorNumber(int n);
    int monitorNumber() const { return m_monitorNumber; }
    void setPlanEditMode() override;
    void setPlaybackMode(bool on) override;
    void setPlaybackSource(int source) override;
    void setPlaybackButtonState(bool playing, bool paused, bool stepping) override;
    void showPlaybackControls(bool show, int withSlider) override;
    void setProgressValue(int value) override;
    void setCurrentTimeText(int seconds) override;
    void setTotalTimeText(int seconds) override;
    void bindPlaybackWindow(int n, int device, int channel, int flag) override;
    void setNoRecordHint(int n, int state, bool show) override;
    void clearWindowBackgrounds() override;
    bool isOpeningFinished() const override;
    bool isTalkbackOpen() const override;
    bool isTvWallPageVisible() const;
    void setWindowBarEnabled(bool on) override;
    void hideMenuAndControlBar() override;
    void setWindowBindings(const QMap<int, QList<PLAYDATA>> &map) override;
    void showScreenBindings(int tvScreenId) override;
    int currentViewId() const;
    void setCurrentViewId(int id);
    bool isViewRunning() const;
    void setViewRunning(bool running);
    int selectedPlanViewId() const { return m_selectedViewId; }
    void setCurrentSelectPlanviewId(int id);
    void dropTextAt(const QString &text, const QPoint &globalPos);
    void applyImageRatio();
    void setPollingStatus(bool on);
    int customSplitId() const override;
    void clearBindLists() override;
    void collectBindings(QMap<int, QList<PLAYDATA>> &out) const override;
    void applyCustomSplit(int customSplitId) override;

    RealTimeScreen *screen() const { return m_screen; }
    RealCtrlBar *ctrlBar() const { return m_bar; }
    PlayControlSlider *progressSlider() const { return m_slider; }
    QWidget *tvWallPage() const { return m_tvWall; }
    bool isControlBarLocked() const { return m_barLock; }

    // Seams: the view store and the holder hidden in full screen (the
    // panel's fourth ancestor when none is set).
    void setViewStore(PanelViewStore *store) { m_store = store; }
    void setFullScreenHolder(QWidget *holder) { m_holder = holder; }
    // For holders that change with the page (a page that can be detached).
    void setFullScreenHolderResolver(std::function<QWidget *()> resolver) { m_holderResolver = std::move(resolver); }
    // The custom split store; the panel makes the dialog on first use.
    void setCustomSplitStorage(CustomSplitStorage *storage) { m_splitStorage = storage; }
    // Builds the TV-wall page when the panel becomes the first monitor's;
    // without one a plain page stands in.
    void setTvWallPageFactory(TvWallPanelPage::Factory factory) { m_tvWallFactory = std::move(factory); }
    TvWallPanelPage *tvWallPanelPage() const { return m_tvWallPage; }

signals:
    // A view was dropped on one of the windows.
    void viewDropped(const QString &viewText);

public slots:
    void resetSplitWnd(int n) override;
    void setSelectedWnd(int index) override;
    void playVedio(PLAYDATA data) override;
    void onSlotApplyCustomWndSplitFunc(WndSplit split);
    void onSlotSetPlayRate(int rate) override;
    void onSlotPauseScreenShot(int index, bool capture = false);
    void onSlotDealwithPollingSignalFunc(bool on);
    void addViewSlot();
    void addNewPlanViewSlot(const QString &name);
    void onSlotCustomSplitScreenFunc();
    void monitorFullScreeSet();
    void escScreeSlot();
    void showRealCtrlBarSlot();
    void hideRealCtrlBarSlot();
    void setImageScal(int index);
    void onSlotGetPlayState(int device, int channel, QMap<int, E_CHANNEL_STATE> &map);
    void onSlotDoubleClickedTreeToPlayFunc(PLAYDATA data);
    void reciveDeviceNoticeSlot(const NoticeView &view);
    void onSlotAreaSwitch(int area);
    void returnToVideo();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void runSteps(const QList<FullScreenChoreography::Step> &steps);
    QWidget *holder() const;
    // The custom split store set, else the panel's own over the stores.
    CustomSplitStorage *splitStorage();
    void showGridPage();
    void buildTvWallPage();
    PlanViewDBInfo tvWallPollingView(bool start) const;

    bool m_barLock = false;
    QVBoxLayout *m_layout = nullptr;
    QStackedWidget *m_stack = nullptr;
    RealTimeScreen *m_screen = nullptr;
    QWidget *m_tvWall = nullptr;
    TvWallPanelPage *m_tvWallPage = nullptr;
    TvWallPanelPage::Factory m_tvWallFactory;
    PlayControlSlider *m_slider = nullptr;
    RealCtrlBar *m_bar = nullptr;
    QWidget *m_bindTable = nullptr;
    int m_aspect = 0;
    int m_mode = 0;
    CustomSplitWidget *m_customSplit = nullptr;
    CustomSplitStorage *m_splitStorage = nullptr;
    CustomSplitStorage *m_ownStorage = nullptr;
    int m_selectedViewId = 0;
    int m_monitorNumber = 0;
    QMap<int, QList<PLAYDATA>> m_bindings;
    PanelViewStore *m_store = nullptr;
    QPointer<QWidget> m_holder;
    std::function<QWidget *()> m_holderResolver;
};
