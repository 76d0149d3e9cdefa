// The 640 x 480 modal pop-up that shows one video: live video of a channel
// (page 0), an alarm's recording (page 1) or a local recording (page 2).
// The live and alarm-recording panes come from factories the shell installs;
// until then those pages say that they are not here yet.
#pragma once

#include "DropShadowWidget.h"

#include <QString>

#include <functional>

class LocalFilePort;
class PlayFileVideoWidget;
class QPushButton;
class QStackedWidget;
class QTimer;

class VideoDisplayWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    enum Page { LivePage = 0, AlarmRecordPage = 1, LocalFilePage = 2 };
    enum { RestartDelayMs = 100 };

    // A page made by another module: its widget, how it starts a channel's
    // video (live pane only) and how it stops.
    struct Pane
    {
        QWidget *widget = nullptr;
        std::function<void(int deviceId, int channel)> playChannel;
        std::function<void()> stop;
    };
    using PaneFactory = std::function<Pane(QWidget *parent)>;
    static void setPaneFactories(PaneFactory live, PaneFactory alarmRecord);

    explicit VideoDisplayWidget(QWidget *parent = nullptr, LocalFilePort *port = nullptr);

    // 1 the alarm recording, 2 the local file, anything else live video.
    void setDisplayType(int type);
    int displayType() const;
    // Live video of a channel (counted from 1) on page 0.
    void playChannel(int deviceId, int channel);
    // A recording file on page 2.
    void playLocalFile(const QString &path);
    // After a video ran, the next start waits 100 ms for the back end.
    bool hasPendingStart() const;
    void runPendingStart();

    PlayFileVideoWidget *localFilePage() const { return m_localFile; }
    QWidget *page(int index) const;
    QPushButton *closeButton() const { return m_close; }

signals:
    void signalUpdateList();

public slots:
    void onSlotExitDialog();
    void onSlotUpdatePlayingStatus();
    void translateLanguage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void start(std::function<void()> play);

    QPushButton *m_close = nullptr;
    QStackedWidget *m_pages = nullptr;
    Pane m_live;
    Pane m_alarmRecord;
    PlayFileVideoWidget *m_localFile = nullptr;
    QTimer *m_delay = nullptr;
    std::function<void()> m_pending;
    bool m_playedBefore = false;
};
