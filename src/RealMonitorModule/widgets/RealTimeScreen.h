// The grid of up to 64 video windows of a video panel: fixed and custom
// splits, selection, maximise and restore, swap by drag and full screen.
#pragma once

#include "PlayData.h"
#include "WndSplit.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QWidget>

#include <functional>

// Forward declarations suffice because the header uses these types just as pointers or references;
// code that calls into them must include their own headers.
class NoticeView;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class LiveVideoFlow;
class SingleCtrlBar;
class SingleScreen;
class SingleScreenLiveAdapter;
class VolumeSlider;
class WindowActionController;

// Other code steers the panel through two kinds of setter. The inline ones store a flag or number
// and do nothing else, so a change shows only when some later code reads it. The ones defined
// elsewhere, such as setMonitorNumber, have work of their own to do, so don't turn them into plain
// assignments.
class RealTimeScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RealTimeScreen(QWidget *parent = nullptr);
    ~RealTimeScreen() override;

    void ensureWindowCount(int n);
    SingleScreen *windowAt(int n) const;
    // The window with exactly that index; null outside 1 to 64 or when absent.
    SingleScreen *windowWithIndex(int n) const;
    int windowHandle(int n) const;
    // Window indexes run from 1 to 64, as windowWithIndex accepts them. The initial 0 therefore
    // names no window, and windowWithIndex(0) returns null, so callers have to test the result
    // before the first selection.
    int selectedIndex() const { return m_selectedIndex; }
    // A number kept apart from the size of m_windows; don't use one in place of the other.
    int windowCount() const { return m_windowCount; }
    int hoverIndex() const { return m_hoverIndex; }
    void setHoverIndex(int index) { m_hoverIndex = index; }
    void selectWindow(int n);
    // Hands out the live list, not a copy. A loop over it must not run code that adds or removes
    // windows, since that can invalidate its iterators. Copy the list first in such a case; QList
    // copies are cheap because they share data until one is changed.
    const QList<SingleScreen *> &windows() const { return m_windows; }

    void enterFullScreen();
    void leaveFullScreen();
    // Hides the non-virtual QWidget::isFullScreen. A call through a RealTimeScreen pointer reads
    // m_fullScreen, while the same call through a QWidget pointer reads Qt's own window state, and
    // the two can differ.
    bool isFullScreen() const { return m_fullScreen; }

    void setMonitorMode(int mode) { m_monitorMode = mode; }
    int monitorMode() const { return m_monitorMode; }
    // Also written into every window made so far.
    void setMonitorNumber(int number);
    int monitorNumber() const { return m_monitorNumber; }
    void setPlanEditMode(bool on) { m_planEdit = on; }
    bool isPlanEditMode() const { return m_planEdit; }
    void setPlaybackMode(bool on);
    bool isPlaybackMode() const { return m_playbackMode != 0; }
    void setViewRunning(bool running) { m_viewRunning = running; }
    bool isViewRunning() const { return m_viewRunning; }
    void setCurrentViewId(int id) { m_currentViewId = id; }
    int currentViewId() const { return m_currentViewId; }
    void setHoverBarEnabled(bool on) { m_hoverBarEnabled = on; }
    bool isHoverBarEnabled() const { return m_hoverBarEnabled; }
    void setContextMenuEnabled(bool on) { m_contextMenuEnabled = on; }
    bool isContextMenuEnabled() const { return m_contextMenuEnabled; }
    // The playback panel's hover bar: Capture and RectZoom hidden while 'on'.
    void setPlaybackBarLayout(bool on);
    bool isCustomSplitActive() const { return m_customActive; }
    // Returns a copy, whether or not a custom split is active. Check isCustomSplitActive first,
    // because the stored split alone doesn't say that it is the layout in use.
    WndSplit customSplit() const { return m_customSplit; }
    void applyImageRatio();

    // Opening and closing live video of one window.
    int playOnWindow(SingleScreen *window, const PLAYDATA &data);
    void closeWindowVideo(int index, bool keepRegistration);
    void closeWindowsOfDevice(int deviceId, bool keepRegistration);
    void playAndRecord(const PLAYDATA &data, bool record);
    void playDragTextAt(const QString &text, const QPoint &globalPos);
    bool hasPlayingWindow() const;
    bool isTalkbackOpen() const;

    // Rotation pause and resume check of a window taken over by an action.
    void pauseRotation(SingleScreen *w);
    void resumeRotationIfFree(SingleScreen *w);
    // Re-opens a live window with another stream, keeping its actions.
    int changeStream(SingleScreen *w, int stream);
    int startInstantReplay(SingleScreen *w, qint64 nowSeconds);

    // Window actions: the hover bar, the volume slider, the menus and the
    // direction buttons live there.
    WindowActionController *actions() const { return m_actions; }
    // These two can't be inline like actions(): WindowActionController is an incomplete type here,
    // so reaching through m_actions needs its full definition.
    SingleCtrlBar *ctrlBar() const;
    VolumeSlider *volumeSlider() const;
    QLabel *fluxLabel() const { return m_fluxLabel; }
    // The menu a right click would open now, prepared; null when none opens.
    QMenu *prepareContextMenu();

    QPushButton *maxButton() const { return m_maxButton; }
    QPushButton *closeButton() const { return m_closeButton; }

public slots:
    void applySplitCount(int requested);
    void layoutSplitWindows();
    void customSplitWndFunc(const WndSplit &split);
    void onSlotApplyCustomWndSplitFunc(WndSplit split);
    int getCustomSplitId() const;
    void wasSelectSlot(int index);
    // The stream pointer is an output and may be null: RealVideoWidget emits a signal with the
    // same arguments, passing null for a plain selection and the address of a local for its menu.
    // Connect such a signal directly, since a queued call would run after the caller has read the
    // value and the local may be gone.
    void selectChannelSlot(int group, int device, int channel, int *stream);
    void BindScreenCtrlBar(int index);
    void showSingleMaxSlot(int index);
    void showSingleMaxBnSlot();
    void showCloseAndMaxButtonSlot(int index);
    void hideCloseAndMaxButtonSlot();
    void fullScreenSlot();
    void changeImgScalSlot(QString ratio);
    // PLAYDATA travels by value, so each receiver gets its own copy. A queued connection also
    // needs the type known to Qt's meta-object system.
    void onSlotPlaydata(PLAYDATA data, bool advance);
    void doubleClickPlaySlot(PLAYDATA data);
    void rightKeyPlaySlot(PLAYDATA data);
    void dragGroupPlaySlot(int index, int groupId);
    void closeAllVideoSlot();
    void closeAllVideo() { closeAllVideoSlot(); }
    void onSlotPlayAndRecord(PLAYDATA data, bool record) { playAndRecord(data, record); }
    void stopCurVideoSlot();
    void closePlaybackTimeSlot(int index);
    void onSlotReciveDeviceNoticeFunc(const NoticeView &view);
    void cancelCurWndBind();
    void cancelAllWndBin();

    void customContextMenuRequestedSlot(QPoint pos);
    void switchStreamSlot();
    void onSlotShowFlux(int flag);
    void captureSlot();
    void screenShortSlot(int index);
    void recordSlot();
    // Overloads the slot without arguments. A connect that uses member pointers must pick one with
    // qOverload, as &RealTimeScreen::recordSlot alone is ambiguous. The same holds for
    // playbackSlot.
    void recordSlot(bool on, int index);
    void playbackSlot();
    void playbackSlot(bool on, int index);
    void ditigalSlot();
    void magnifySlot(bool on, int index);
    void cloudSlot();
    void cloudTerraceSlot(bool on, int index);
    void showPTZSlot(bool on);
    void PTZCtrlButtonSet(int index);
    void showPTZCtrlButtonTimeSlot();
    void upCtrlSlot(int on);
    void downCtrlSlot(int on);
    void leftCtrlSlot(int on);
    void rightCtrlSlot(int on);
    void leftupCtrlSlot(int on);
    void leftdownCtrlSlot(int on);
    void rightupCtrlSlot(int on);
    void rightdownCtrlSlot(int on);
    void talkbackSlot();
    void talkBackSlot(bool on, int index);
    void volumeCtrlSlot(bool on, int index);
    void sliderChangedSlot(int value);
    void showBarSet(int index);
    void hideBarSet();
    void onSlotPauseScreenShot(int index, bool capture);

signals:
    void showRealCtrlBar();
    void hideRealCtrlBar();
    void isPlayingMsg(PLAYDATA data);
    void escScreen();
    void wasSelected(int index);
    void closeVolume();
    void closeWndVideo(long hwnd);
    void presetPointMsg(int channelId);
    void fullScreenSignal();
    void addNewViewSuccessSignal(int viewId);
    // A view was dropped on one of the windows: the page plays it.
    void viewDropped(const QString &viewText);
    void dragPlaySignal(PLAYDATA data);
    void cancelBindSignal(int index);
    void signalUpdatePollingStatus(bool running);
    void signalScreenNumChanged(int count);

protected:
    // For a double click Qt sends press, release, double click and release, so the release handler
    // runs twice and the press handler once. State set on a press must survive that order.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // Without mouse tracking Qt sends move events just while a button is held; hover behaviour
    // needs tracking turned on.
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void relayout();
    void correctSelection();
    void clearLayout();
    void applyAspectTo(SingleScreen *w, int aspect);
    void reopen(SingleScreen *w, int stream);
    LiveVideoFlow *flow();
    SingleScreenLiveAdapter *adapterOf(SingleScreen *w) const;
    void afterClose(int index);
    // The live-screen manager opened the window's channel again.
    void afterReopen(SingleScreen *w, const PLAYDATA &data);
    void openOnWindow(SingleScreen *w, PLAYDATA data);

    QGridLayout *m_grid = nullptr;
    QLabel *m_fluxLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_maxButton = nullptr;
    QList<SingleScreen *> m_windows;
    bool m_hoverBarEnabled = true;
    int m_monitorMode = 0;
    int m_windowCount = 0;
    bool m_fullScreen = false;
    bool m_contextMenuEnabled = true;
    // The four numbers are x, y, width and height, so the rectangle is 780 by 570 at the origin.
    // It gives a usable size even before any geometry has been saved.
    QRect m_savedGeometry{0, 0, 780, 570};
    int m_selectedIndex = 0;
    // Starts at (0, 0), which is also a real position, so the point by itself can't tell whether a
    // press was stored.
    QPoint m_pressPos;
    bool m_swapPressValid = false;
    // Starts at 1, unlike m_selectedIndex, so hoverIndex() names the first window even before
    // setHoverIndex has been called.
    int m_hoverIndex = 1;
    int m_aspect = 0;
    bool m_planEdit = false;
    bool m_viewRunning = false;
    int m_currentViewId = 0;
    // An int read as a flag: isPlaybackMode reports true for any value except 0.
    int m_playbackMode = 0;
    bool m_customActive = false;
    WndSplit m_customSplit;
    int m_monitorNumber = 0;
    LiveVideoFlow *m_flow = nullptr;
    // Keyed by the window's address. Deleting a window doesn't remove its entry, and removing an
    // entry doesn't delete the adapter, so both need explicit handling wherever windows or
    // adapters go away.
    QMap<SingleScreen *, SingleScreenLiveAdapter *> m_adapters;
    WindowActionController *m_actions = nullptr;
};
