#ifndef EVENTRECORDVIDEOWIDGET_H
#define EVENTRECORDVIDEOWIDGET_H

#include "AlarmPlayWatch.h"
#include "AlarmVideoPort.h"
#include "EventDBInfo.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class NoticeView;

class PlayCtrlBar;
class QLabel;
class QSlider;
class QTimer;

// The "Record" tab of the alarm pop-up: the alarm's recording from 5 s
// before to 10 s after the alarm, with a control bar. A device that keeps
// alarm recordings itself plays the kept one; any other plays from the
// device's recordings. A once-a-second watch ends a stalled playback.
class EventRecordvideoWidget : public QWidget
{
    Q_OBJECT
public:
    enum { StatusDelayMs = 100, WatchIntervalMs = 1000, NormalSpeed = 25 };

    // Without a port the pane uses the program's back-end bridge.
    explicit EventRecordvideoWidget(QWidget *parent = nullptr, AlarmVideoPort *port = nullptr);
    ~EventRecordvideoWidget() override;

    void setEvent(EventDBInfo *event);
    const EventDBInfo &event() const { return m_event; }
    // Plays the recording of a channel around the record's alarm time.
    void playChannel(int deviceId, int channel);

    int handle() const { return m_handle; }
    QWidget *surface() const { return m_surface; }
    PlayCtrlBar *controlBar() const { return m_bar; }
    QLabel *savingMark() const { return m_savingMark; }
    QTimer *playTimer() const { return m_playTimer; }
    const QPixmap &framePicture() const { return m_framePicture; }
    bool isSaving() const { return m_saving; }
    const AlarmPlayWatch &watch() const { return m_watch; }

signals:
    void freshPlaybackButtonStatus(long hwnd);
    void signalClosePlayingOk();

public slots:
    void onClickedPlay();
    void onClickedPause();
    void onClickedStop();
    void onClickedPrev();
    void onClickedBack();
    void onClickedSpeedAdd();
    void onClickedSpeedSub();
    void onClickedSaveAs();
    void onClickedZoom();
    void onSliderValueChanged(int value);
    void onSlotFreshPlaybackButtonStatus(long hwnd);
    void onSlotSeekPlayingFunc(int value);
    void onSlotPlayPosTimerFunc();
    void onSlotUpdatePlayStatus();
    void onSlotRefreshPlayScreenFunc();
    void onSlotReceiveNotify(const NoticeView &answer);
    void playTimeSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The road of the record's device: the kept alarm recording or a device playback.
    AlarmVideoPort::Kind road() const;
    AlarmVideoPort::State state(AlarmVideoPort::Kind kind) const;
    intptr_t requester() const { return reinterpret_cast<intptr_t>(this); }
    void frame(bool grey);
    void step(bool backward);
    void speed(bool faster);
    void showSaving(bool saving);
    void endPlayback();

    std::unique_ptr<AlarmVideoPort> m_ownPort;
    AlarmVideoPort *m_port = nullptr;
    QWidget *m_surface = nullptr;
    int m_handle = 0;
    QSlider *m_seek = nullptr;
    PlayCtrlBar *m_bar = nullptr;
    QLabel *m_savingMark = nullptr;
    QPixmap m_framePicture;
    EventDBInfo m_event;
    bool m_saving = false;
    bool m_statusFlag = false;
    AlarmPlayWatch m_watch;
    QTimer *m_playTimer = nullptr;
};

#endif
