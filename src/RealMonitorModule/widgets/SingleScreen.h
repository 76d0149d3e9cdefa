// One video window of the split grid: its video surface, what it shows, its
// play flags and video state, the drop of channels, groups and views, the
// selection frame, the no-data watchdog, the instant-replay watch and the
// pointer bands that bring up the hover bar and the window buttons.
#pragma once

#include "FluxWatchdog.h"
#include "HoverBarState.h"
#include "InstantReplayWatch.h"
#include "PlayData.h"
#include "VideoPanelWindow.h"
#include "WindowRotation.h"

#include <QList>
#include <QMutex>
#include <QWidget>

class PlayVideoWidget;
class QLabel;
class QTimer;

class SingleScreen : public QWidget, public VideoPanelWindow
{
    Q_OBJECT
public:

    explicit SingleScreen(QWidget *parent = nullptr);
    ~SingleScreen() override;

    int monitorNumber() const { return m_monitor; }
    void setMonitorNumber(int monitor) { m_monitor = monitor; }

    int index() const override { return m_index; }
    void setIndex(int index) { m_index = index; }

    PLAYDATA playData();
    void setPlayData(const PLAYDATA &data);
    // The key the PTZ panel binds to data's channel; 0 (no channel, logged)
    // when the channel is numbered 1000 or above and a key would name
    // another device's channel.
    static int ptzKeyOf(const PLAYDATA &data);
    int videoHandle() const override;
    PlayVideoWidget *surface() const { return m_surface; }

    int videoState() const { return m_videoState; }
    void setVideoState(int state) override;

    void setLivePlaying(bool on);
    bool isLivePlaying() const override { return m_live; }
    // The live-screen manager opens the window's channel again (its device
    // logged in again): open requested, live, that channel; says so.
    void prepareLiveReopen(const PLAYDATA &data);
    void setReplaying(bool on) override;
    bool isReplaying() const { return m_replay; }
    bool isPlaying() const override { return m_live || m_replay; }

    // Rotation through the bindings of a running view.
    void setPlanViewBindings(const QList<ChannelBindRecord> &bindings) override;
    void startPlanViewTimer() override;
    void stopPlanView() override;
    void playTarget(int *hwnd, int *streamType, int *channel, int *deviceId) const override;
    void preparePlay(int hwnd, int streamType, int channel, int deviceId, int windowIndex,
                     int groupId) override;
    void setRotationEnabled(bool on) { m_rotation.setEnabled(on); }
    bool isRotationEnabled() const { return m_rotation.isEnabled(); }
    const WindowRotation &rotation() const { return m_rotation; }
    bool isRotationTimerActive() const;
    // Replaces the seconds clock of the rotation (tests).
    void setRotationClock(WindowRotation::Clock clock);

    void setPtzOpen(bool on) { m_ptz = on; }
    bool isPtzOpen() const { return m_ptz; }
    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const { return m_recording; }
    void setTalkback(bool on) { m_talkback = on; }
    bool isTalkback() const { return m_talkback; }
    void setAudioOn(bool on) override { m_audio = on; }
    bool isAudioOn() const { return m_audio; }
    void setDigitalZoom(bool on) override;
    bool isDigitalZoom() const { return m_digitalZoom; }
    void setMaximised(bool on) { m_maximised = on; }
    bool isMaximised() const { return m_maximised; }
    void setPlaybackWindow(int flag) { m_playbackWindow = flag ? 1 : 0; }
    int playbackWindow() const { return m_playbackWindow; }

    void select();
    void unselect();
    bool isSelected() const { return m_selected; }

    void setBarState(int state) { m_hover.setState(state); }
    int barState() const { return m_hover.state(); }

    void setAspectText(const QString &text) { m_aspectText = text; }
    QString aspectText() const { return m_aspectText; }
    void applyAspect(int ratioWidth, int ratioHeight);
    void layoutVideoSurface() override;
    void redraw() override { update(); }
    QSizeF surfaceSize() const { return QSizeF(m_surfaceW, m_surfaceH); }

    void setBackgroundImage(const QString &path) override;
    void showCaptureFlash(bool show);
    void showNoRecordCaption(int state, bool show);
    // The caption that says an open failed (refused: the device is not logged in).
    void showOpenFailure(bool refused);
    QString captionText() const;

    // A "Drag-text" payload dropped elsewhere (a detached monitor window).
    void playDraggedText(const QString &text) { playDraggedNode(text); }

    void startPlaybackTimer();
    void StopPlayBackTimer();

    bool addBinding(const PLAYDATA &data);
    void setBindList(const QList<PLAYDATA> &list);
    void bindList(QList<PLAYDATA> &out);
    bool hasBindings();
    void clearBindList();
    void setBindStream(int stream);

    // The channel state this window reports for device/channel, or -1 when
    // it does not show that channel.
    int channelState(int device, int channel) const;

    CUS_RECT lastZoomRect() const { return m_lastRect; }
    const FluxWatchdog &watchdog() const { return m_watchdog; }
    bool isHoverTimerActive() const;

    // Replaces the millisecond clock of the hover bar (tests).
    void setClock(HoverBarState::Clock clock);

public slots:
    void onSlotPauseScreenShot(bool capture) override;
    void onSlotEnablePtz3dSit(bool on);
    void sendShowSignalCtrlBarSlot();
    void captureShotFlash();
    void playbackTimeSlot();
    void fluxTimeSlot();
    void onSlotPtz3dSitFunc(int channel, QPoint offset, int zoom);
    void RectMsgSlot(CUS_RECT rect);
    void RunPlanView();

signals:
    void showSingleCtrlBar(int index);
    void hideSingleCtrlBar();
    void mouseEnterSignal(int index);
    void showCloseAndMaxButtonSignal(int index);
    void hideCloseAndMaxButtonSignal();
    void playdataSignal(PLAYDATA data, bool byUser);
    void playGroupVideo(int index, int groupId);
    void wasSelected(int index);
    void presetPointMsg(int channelKey);
    void singleScreenDoubleClicked(int index);
    void isPlayingMsg(PLAYDATA data);
    void closePlaybackSignal(int index);
    void signalShowFlux(int show);
    void signalDragPlayPlanView(int monitor, QString viewText);
    // No data arrived for too long; the grid closes the window properly so
    // its recording, talk-back and sound end with it.
    void noDataTimeout(int index);
    void liveReopening(PLAYDATA data);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void finishPlayFlags();
    void playDraggedNode(const QString &text);
    void endReplay();
    void updateHoverTimer();
    void centreCaption();

    int m_monitor = 0;
    QWidget *m_flash = nullptr;
    QLabel *m_caption = nullptr;
    PlayVideoWidget *m_surface = nullptr;
    QTimer *m_replayTimer = nullptr;
    QTimer *m_hoverTimer = nullptr;
    QTimer *m_fluxTimer = nullptr;
    QTimer *m_rotationTimer = nullptr;
    WindowRotation m_rotation;
    FluxWatchdog m_watchdog;
    QList<PLAYDATA> m_bindList;
    double m_surfaceW = 0;
    double m_surfaceH = 0;
    int m_ratioW = 1;
    int m_ratioH = 1;
    QString m_aspectText = QStringLiteral("01:01");
    CUS_RECT m_lastRect;
    bool m_live = false;
    bool m_ptz = false;
    bool m_recording = false;
    bool m_replay = false;
    bool m_digitalZoom = false;
    bool m_talkback = false;
    bool m_audio = false;
    PLAYDATA m_playData;
    int m_index = 0;
    bool m_selected = false;
    bool m_maximised = false;
    bool m_pressed = false;
    int m_playbackWindow = 0;
    int m_videoState = Closed;
    InstantReplayWatch m_replayWatch;
    HoverBarState m_hover;
    mutable QMutex m_mutex;
};
