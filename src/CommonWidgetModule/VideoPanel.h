#pragma once

#include "PlayData.h"
#include "WndSplit.h"

#include <QList>
#include <QMap>
#include <QWidget>

class VideoPanelWindow;

// The video panel of the live view: the split grid of video windows, its
// control bar and the playback slider. The pages that show video beside their
// own controls (playback, the view editor, the alarm pop-up) embed it through
// this face; the live view registers the panel in the page registry
// (PageRegistry::videoPanel), so no page reaches inside the live view.
// Windows are numbered from 1.
class VideoPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // ---- Windows ---------------------------------------------------------------
    // An index outside 1 to 64 gives the first window; nullptr for an index
    // the panel does not show.
    virtual VideoPanelWindow *videoWindow(int n) const = 0;
    virtual int windowCount() const = 0;
    virtual int selectedWindowIndex() const = 0;
    virtual int windowHandle(int n) const = 0;
    // 0 when no window has that video surface.
    virtual int windowIndexByHandle(int handle) const = 0;
    virtual void splitScreen(int n) = 0;
    virtual void closeAllVideo() = 0;
    virtual bool isOpeningFinished() const = 0;
    virtual bool isTalkbackOpen() const = 0;
    virtual void setMonitorMode(int mode) = 0;
    // Without the windows' title bars, menus and control bar (a pop-up).
    virtual void setWindowBarEnabled(bool on) = 0;
    virtual void hideMenuAndControlBar() = 0;
    // The saved custom split of that id; the plain grid when there is none.
    virtual void applyCustomSplit(int customSplitId) = 0;
    virtual int customSplitId() const = 0;

    // ---- Playback --------------------------------------------------------------
    virtual void setPlaybackMode(bool on) = 0;
    virtual void setPlaybackSource(int source) = 0;
    virtual void setPlaybackButtonState(bool playing, bool paused, bool stepping) = 0;
    virtual void showPlaybackControls(bool show, int withSlider) = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void setCurrentTimeText(int seconds) = 0;
    virtual void setTotalTimeText(int seconds) = 0;
    virtual void bindPlaybackWindow(int n, int device, int channel, int flag) = 0;
    // The word over a playback window (the state of setNoRecordHint).
    enum RecordHint {
        HintNoRecord = 1,   // its search found nothing
        HintNone = 2,
        HintNoAnswer = 3,   // its device did not answer the search
    };
    virtual void setNoRecordHint(int n, int state, bool show) = 0;
    virtual void clearWindowBackgrounds() = 0;

    // ---- View editing ----------------------------------------------------------
    virtual void setPlanEditMode() = 0;
    virtual void setWindowBindings(const QMap<int, QList<PLAYDATA>> &map) = 0;
    virtual void collectBindings(QMap<int, QList<PLAYDATA>> &out) const = 0;
    virtual void clearBindLists() = 0;
    virtual void showScreenBindings(int tvScreenId) = 0;

signals:
    void rightKeyPlay(PLAYDATA data);
    void play(PLAYDATA data);
    void signalPvplay(PLAYDATA data, bool record);
    void closeWndVideo(long hwnd);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);
    void wasSelected(int index);
    void signalScreenNumChanged(int count);
    void presetPointMsg(int channelKey);
    void synchroPlayback();
    void startPlayback();
    void stopPlayback();
    void pausePlayback();
    void playbackNormal();
    void prevPlayback();
    void backPlayback();
    void speedAdd();
    void speedSub();
    void stopAllPlayback();
    void progressSliderMoved(int value);
    void dragPlaySignal(PLAYDATA data);
    void cancelBindSignal(int index);
    void signalRateChanged(int rate);
    void isPlayingMsg(PLAYDATA data);
    void showPTZ(bool on);
    void selectChannel(int group, int device, int channel, int *stream);
    void pollingSignal(bool on);

public slots:
    virtual void resetSplitWnd(int n) = 0;
    virtual void setSelectedWnd(int index) = 0;
    virtual void playVedio(PLAYDATA data) = 0;
    virtual void onSlotSetPlayRate(int rate) = 0;
};
