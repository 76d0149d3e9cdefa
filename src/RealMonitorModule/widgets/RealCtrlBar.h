// The 40-pixel bar under a video panel: splits, picture ratio, view saving,
// polling and full screen in its live look, the playback buttons in its
// playback look, and only the splits while a view is edited. It only emits
// signals; the panel acts on them.
#pragma once

#include "CtrlBarLayout.h"
#include "PlaybackStateMachine.h"

#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QWidget>

// Forward declarations are enough here because the class only keeps pointers to these types; a
// file that calls into a returned button or combo has to include that type's own header.
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class WindowSplitWidget;

// RealTimeMonitor creates the bar and wires it up. Playback clicks are connected signal to signal,
// so they leave the panel unchanged, while split, full-screen, polling and area requests end in
// slots of the panel.
class RealCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit RealCtrlBar(QWidget *parent = nullptr);
    ~RealCtrlBar() override;

    // Follows the keys and clicks of the window holding the bar's page
    // (Escape leaves full screen, a click folds the split menu).
    void watchWindow(QWidget *window);

    void setPlaybackMode();
    void setPlanEditMode();
    // The panel passes 1 to hide the playback controls and 0 to show them, the reverse of the flag
    // its own showPlaybackControls() takes.
    void setPlaybackControlsHidden(int mode);
    // The panel calls this and then markOwnerState() straight away, so a change to either has to
    // consider the pair.
    void setPlaybackButtonState(bool playing, bool paused, bool stepping);
    void markOwnerState();
    void showDeviceRecordControls();
    void showLocalFileControls();
    // RealTimeMonitor::runSteps() calls this and leaveFullScreen() as single steps of a longer
    // sequence; the grid is switched by steps of its own.
    void enterFullScreen();
    void leaveFullScreen();
    void setImageRatioIndex(int index);
    // The panel starts with the ratio box disabled and then lets it follow whether the selected
    // window is playing.
    void setImageRatioEnabled(bool enabled);
    // Called for monitor modes other than 1, since only mode 1 builds a TV-wall page to switch to.
    void removeVideoWallArea();

    bool isFullScreen() const { return m_fullScreen; }
    bool isPolling() const { return m_polling; }
    bool isPlaybackMode() const { return m_playbackMode; }
    int controlsMode() const { return m_controlsMode; }
    int localFile() const { return m_localFile; }
    // This is a reference into the bar, so it shows later state changes too and must not outlive
    // the bar.
    const PlaybackStateMachine &playState() const { return m_state; }
    CtrlBarLayout::Look look() const { return m_look; }

    // Controls, for the panel and tests.
    QComboBox *areaCombo() const { return m_area; }
    // The panel sets the index through this pointer with the combo's signals blocked, so that
    // displaying a window's ratio does not apply it again.
    QComboBox *ratioCombo() const { return m_ratio; }
    // QVector::value() answers a null pointer for an index outside the list, so splitButton(-1) is
    // harmless to call but its result must be checked.
    QPushButton *splitButton(int i) const { return m_split.value(i); }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *pollingButton() const { return m_pollingBt; }
    QPushButton *fullScreenButton() const { return m_fullBt; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *playButton() const { return m_play; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *fastForwardButton() const { return m_ff; }
    QPushButton *syncButton() const { return m_sync; }
    QPushButton *slowerButton() const { return m_slower; }
    QPushButton *fasterButton() const { return m_faster; }
    QPushButton *stopAllButton() const { return m_stopAll; }
    QPushButton *popupButton() const { return m_popupBt; }
    QLabel *rateLabel() const { return m_rate; }
    WindowSplitWidget *splitPopup() const { return m_popup; }

signals:
    void signalCustomSplit();
    // The count is a number of windows, not a button position: 9 asks for nine windows.
    void splitScreenSignal(int count);
    void fullScreenClicked();
    void pollingClicked(bool on);
    // This runs straight to the grid's changeImgScalSlot(); the panel does not see the change.
    void changeImgScal(QString ratio);
    void addView();
    // Area 0 asks for the video grid and 1 for the TV-wall page; the panel ignores other values.
    void signalAreaSwitch(int area);
    void synchroPlayback();
    void startPlayback();
    void stopPlayback();
    void pausePlayback();
    void playbackNormal();
    void prevPlayback();
    void speedAdd();
    void speedSub();
    void backPlayback();
    void stopAllPlayback();

public slots:
    // The rate arrives by two ways, the panel's signalRateChanged signal and its
    // onSlotSetPlayRate().
    void onSlotRateChanged(int rate);
    // The grid drives this when it changes polling by itself, so the button follows without a
    // click.
    void setPollingStatus(bool flag);

    // The grid selected window 'index'.
    void setSelectWnd(int index);

protected slots:
    void monitBt1_clicked() { emit splitScreenSignal(1); }
    void monitBt4_clicked() { emit splitScreenSignal(4); }
    void monitBt6_clicked() { emit splitScreenSignal(6); }
    void monitBt8_clicked() { emit splitScreenSignal(8); }
    void monitBt9_clicked() { emit splitScreenSignal(9); }
    void monitBt16_clicked() { emit splitScreenSignal(16); }
    void monitBt25_clicked() { emit splitScreenSignal(25); }
    void monitBt36_clicked() { emit splitScreenSignal(36); }
    void monitBt64_clicked() { emit splitScreenSignal(64); }
    void monitCustomBt_clicked() { emit signalCustomSplit(); }
    void fullScreenBt_clicked();
    void addNewViewSlot() { emit addView(); }
    void pollingBt_Clicked();
    void onBtnPlayback_Clicked();
    void imagScalSetSlot(int index);
    void onSlotSplitScreen(int num);
    void slotSwitch(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPushButton *makeButton(const QString &pic, const QString &tip, QSize size);
    void setButtonPicture(QPushButton *b, const QString &pic);
    void setFullScreenFlag(bool on);
    void setFullScreenLook(bool on);
    void showPollingLook();
    void swapPlayPause();
    void relayout();
    void togglePopup();

    CtrlBarLayout::Look m_look = CtrlBarLayout::Live;
    bool m_fullScreen = false;
    bool m_polling = false;
    bool m_playbackMode = false;
    int m_controlsMode = 0;
    int m_localFile = 0;
    QRectF m_savedGeometry;
    PlaybackStateMachine m_state;

    QComboBox *m_area = nullptr;
    QComboBox *m_ratio = nullptr;
    QFrame *m_splitPanel = nullptr;
    QFrame *m_playPanel = nullptr;
    QFrame *m_speedPanel = nullptr;
    // The order in which buttons are stored here decides what splitButton(i) returns.
    QVector<QPushButton *> m_split;
    QPushButton *m_save = nullptr;
    QPushButton *m_pollingBt = nullptr;
    QPushButton *m_fullBt = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_ff = nullptr;
    QPushButton *m_sync = nullptr;
    QPushButton *m_slower = nullptr;
    QLabel *m_rate = nullptr;
    QPushButton *m_faster = nullptr;
    QPushButton *m_stopAll = nullptr;
    QPushButton *m_popupBt = nullptr;
    WindowSplitWidget *m_popup = nullptr;
    // QPointer turns null by itself when the watched window is destroyed, so no stale pointer is
    // left; test it before use.
    QPointer<QWidget> m_watched;
};
