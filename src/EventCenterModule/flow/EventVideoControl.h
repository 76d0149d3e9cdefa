#ifndef EVENTVIDEOCONTROL_H
#define EVENTVIDEOCONTROL_H

#include "AlarmPlayWatch.h"
#include "AlarmVideoPort.h"
#include "EventDBInfo.h"

#include <QObject>

class NoticeView;
class QTimer;

// What the event centre's detail pane does with the selected alarm's video:
// plays its recording around the alarm time in the small pane, watches it,
// takes snapshots, downloads a minute either side of it, and follows the
// back end's answers. The pane itself only shows what this tells it.
class EventVideoControl : public QObject
{
    Q_OBJECT
public:
    enum { WatchIntervalMs = 1000, FlashMs = 300, DownloadDelayMs = 200, NormalSpeed = 25 };

    explicit EventVideoControl(AlarmVideoPort *port, QObject *parent = nullptr);

    void setHandle(int handle) { m_handle = handle; }
    int handle() const { return m_handle; }
    // The alarm the pane shows now (the detail pane's current record).
    void setEvent(const EventDBInfo &event) { m_event = event; }
    const EventDBInfo &event() const { return m_event; }

    QTimer *playTimer() const { return m_playTimer; }
    bool isDownloading() const { return m_downloading; }
    // The download waits 200 ms for a stopped playback to let go.
    bool hasPendingDownload() const;
    void runPendingDownload();

signals:
    // The pane shows its picture again (and hides the saving mark when asked).
    void paneIdle(bool hideIndicator);
    void paneRepaint();
    void savingShown(bool shown);
    void captureFlashShown(bool shown);

public slots:
    void onClickedPlayVideo();
    void onSlotStopCurrentPlayback();
    void onSlotCapturePlayback();
    void onSlotSavePlayback();
    void onSlotStopSavePlayback();
    void playTimeCalcSlot();
    void onSlotReceiveMessage(const NoticeView &answer);
    void onSlotHandleDisconnect(int deviceId);
    void captureShotFlash();

private:
    bool stored() const { return m_event.id >= 1; }
    bool busy(AlarmVideoPort::State *out = nullptr) const;
    bool downloadRange(RecordAttribute *out) const;
    // A download answer about this alarm's own range, device and channel.
    bool isOurDownload(const void *recording, int deviceId, int channel) const;
    void endWatch();

    AlarmVideoPort *m_port = nullptr;
    int m_handle = 0;
    EventDBInfo m_event;
    AlarmPlayWatch m_watch{AlarmPlayWatch::eventPaneRules()};
    QTimer *m_playTimer = nullptr;
    QTimer *m_downloadDelay = nullptr;
    bool m_downloading = false;
};

#endif
