#pragma once

#include "DeviceDBInfo.h"
#include "TvWallRecords.h"
#include "TvWallSceneRules.h"
#include "TvWallWindowRecords.h"
#include "TvWallWindowRules.h"

#include <QList>
#include <QSet>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class DecoderNoticeView;
class FreeOpenWidget;
class QGridLayout;
class QLabel;
class QMenu;
class TvWallWindowGrid;

// One virtual screen of the TV-wall page: a decoder output, or a virtual
// screen of a master decoder's matrix. Shows the decoder windows as a grid,
// plays dropped or double-clicked channels on them and keeps the scene the
// decoder reports.
class VirtualScreen : public QWidget
{
    Q_OBJECT
public:
    enum Family { NoFamily, Dcm2207, Kq5514 };
    enum { BusyTimeoutMs = 10000, FetchTimeoutMs = 10000, MaxGroupSources = 16 };
    enum { MinFreeWindowSide = 50, FailureReportDelayMs = 200, ModeNoticeMs = 1000, MaxViewSplit = 36,
           MaxPolledViewWindow = 32 };

    explicit VirtualScreen(QWidget *parent = nullptr);
    ~VirtualScreen() override;

    static Family familyOf(const DeviceDBInfo &decoder);

    void setPageNumber(int n) { m_page = n; }
    int pageNumber() const { return m_page; }
    void setMasterDecoder(int deviceId) { m_master = deviceId; }
    int masterDecoder() const { return m_master; }
    void setScreen(int wallId, const QString &screenId, const TvWallSceneRules::Screen &rect);
    QString screenId() const { return m_screenId; }
    TvWallSceneRules::Screen screenRect() const { return m_rect; }

    // Binds a decoder output; a KQ_DCM_5514-family decoder is asked for its
    // windows at once.
    void setDecodingRecord(const DecodingRecord &decoding);
    DecodingRecord getDecodingRecord() const { return m_decoding; }
    DeviceDBInfo getDecoderDevice() const { return m_decoder; }
    Family family() const { return familyOf(m_decoder); }
    bool isBound() const { return m_decoding.deviceid > 0; }
    void resetBinding();
    void clearAll();

    // Busy while a split or scene write this screen asked for is
    // outstanding; it ends with the answer or after 10 s with a message.
    void setSplitting(bool busy);
    bool isSplitting() const { return m_busy; }
    QTimer *busyTimer() { return &m_busyTimer; }

    void loadScene(const TvWallScene &scene);
    // Scene reads in flight. An answer to a read asked before a change made
    // here tells the wall as it was and would undo the change on the page:
    // it is dropped, and the last such answer asks for the scene again. So
    // is a KQ_DCM_5514 split answer asked before the change: it would empty
    // the windows and take again the window reads asked before the change.
    void sceneReadAsked() { ++m_readsInFlight; }
    void changedHere()
    {
        m_staleReads = m_readsInFlight;
        m_staleSplits = m_splitsInFlight;
    }
    enum class SceneAnswer { Current, Stale, StaleReadAgain };
    SceneAnswer takeSceneAnswer();
    // The scene last loaded or built (nullptr before any).
    const TvWallScene *gridScene() const { return m_scene.get(); }
    int sceneWindowCount() const { return m_scene ? m_scene->usedWindows() : 0; }
    void setWindowCount(int windows);
    void setWindowGrid(int rows, int columns);
    int windowCount() const { return m_windows.size(); }
    void addWindowSource(const TvWallWindowInfo &one);
    const TvWallWindowInfo *windowRecord(int window) const;
    int selectedWindow() const { return m_selected; }
    void selectWindow(int window);
    bool getSelectedWindowInfo(TvWallWindowInfo *out) const;

    // The copy of the scene kept while view polling runs; allocated only
    // when polling starts.
    void saveSceneSnapshot(bool keep);
    const TvWallScene *savedScene() const { return m_saved.get(); }
    void setPollingState(bool polling);
    bool pollingState() const { return m_polling; }

    void setSelectionVisible(bool on);

    // Free windows (walls with a master decoder). Switching the mode on
    // lets a press and drag draw a window; the decoder opens it (1012) and
    // gives it its id. Without a screen id the mode stays off.
    void toggleFreeWindowMode();
    bool isFreeWindowMode() const { return m_freeMode; }
    QList<FreeOpenWidget *> freeWindows() const { return m_free; }
    // The selected free window; nullptr when the grid is selected.
    FreeOpenWidget *selectedFreeWindow() const { return m_selectedFree; }
    void resetFreeWindowSelStatus();
    // The decoder closed that free window: it leaves the screen and its scene.
    void forgetFreeWindow(int windowId);

    // A KQ_DCM_5514-family cell shown alone on the decoder; 0 when none.
    int fullScreenWindow() const { return m_fullCell; }
    void toggleFullScreenWindow(int window);

    // Saves the windows' sources as a view named so; false (and reported)
    // when the view could not be stored.
    bool addNewPlanViewSlot(const QString &name);
    // A view dropped on the screen: its bindings go to the decoder.
    void dropView(int viewId);
    QString noticeText() const;
    void setNoticeText(const QString &text);

    // Plays a channel (counted from 1) of a device on the selected window;
    // a device whose maker the double-click road refuses changes nothing.
    void playVideo(int deviceId, int channel);
    // Adds the channels to window (from 1) and sends the window to the
    // decoder; road decides the sources' protocol codes.
    bool playChannels(int window, const QList<QPair<int, int>> &deviceChannels, bool replace,
                      TvWallWindowRules::SourceRoad road = TvWallWindowRules::Dropped);

    // The right-click menu: "Stop All Play" and "Stop Current Play".
    QMenu *contextMenu() const { return m_menu; }

public slots:
    void onSlotReceiveNoticeFunc(const DecoderNoticeView &view);
    void onSlotSyncDecodeSceneFunc();
    // Empties every window on the decoder and forgets polling; the scene is
    // read again a second later.
    void onSlotMenuStopAllPlayingFunc();
    // Empties the selected cell or free window on the decoder.
    void onSlotMenuStopCurrPlayingFunc();

signals:
    void signalSelectedMe();
    void signalUpdateBindTable();
    void signalPollingState(bool polling);
    // The page should read every scene again.
    void signalSyncScene();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct BlockDeleter
    {
        void operator()(void *p) const;
    };
    void recoverNotice();
    void refreshCellTexts();
    void sendWindow(int window);
    int cellAt(const QPoint &pos) const;
    void onBusyExpired();
    FreeOpenWidget *newFreeWindow(int windowId);
    void deleteFreeWindows(const std::function<bool(const FreeOpenWidget *)> &which);
    void loadFreeWindows();
    TvWallWindowRect wallRectOf(const QRect &pixels) const;
    QRect pixelRectOf(const TvWallSceneWindow &w) const;
    void sendFreeWindowRect(FreeOpenWidget *w);
    void onFreeWindowSelected(FreeOpenWidget *w);
    void onFreeWindowDelete(FreeOpenWidget *w);
    void onFreeWindowFullScreen(FreeOpenWidget *w, bool full);
    void onFreeWindowSources(FreeOpenWidget *w);
    void onFreeWindowAnswer(const DecoderNoticeView &view);
    void reportLater(const QString &text);
    // Counts a split answer in; true when it was asked before a change here.
    bool takeSplitAnswer();
    QString masterText() const { return QString::number(m_master); }

    int m_page = -1;
    int m_master = 0;
    int m_wallId = 0;
    QString m_screenId;
    TvWallSceneRules::Screen m_rect;
    DecodingRecord m_decoding;
    DeviceDBInfo m_decoder;
    bool m_busy = false;
    bool m_fetching = false;
    int m_readsInFlight = 0;
    int m_staleReads = 0;
    int m_splitDecoder = 0;  // the decoder the split reads below were asked of
    int m_splitsInFlight = 0;
    int m_staleSplits = 0;
    bool m_polling = false;
    bool m_selectionVisible = false;
    QTimer m_busyTimer;
    QTimer m_fetchTimer;
    std::unique_ptr<TvWallScene, BlockDeleter> m_scene;
    std::unique_ptr<TvWallScene, BlockDeleter> m_saved;
    QVector<TvWallWindowInfo> m_windows;  // window k + 1 shows m_windows[k]
    int m_selected = 1;
    QLabel *m_label = nullptr;
    TvWallWindowGrid *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QList<QLabel *> m_cells;
    bool m_freeMode = false;
    int m_freeCounter = 0;
    QPoint m_pressPoint;
    FreeOpenWidget *m_drawing = nullptr;
    FreeOpenWidget *m_selectedFree = nullptr;
    QList<FreeOpenWidget *> m_free;
    int m_fullCell = 0;
    QMenu *m_menu = nullptr;
    // Windows (from 0) whose read answer is still due; a window the operator
    // changed meanwhile leaves the set, so the older answer cannot blank it.
    QSet<int> m_windowsDue;
};
