/*
 * Declares a live video pane that keeps its own copy of the event record and talks to a port that
 * is either handed in or created by the pane.
 */
#ifndef EVENTREALVIDEOWIDGET_H
#define EVENTREALVIDEOWIDGET_H

#include "AlarmVideoPort.h"
#include "EventDBInfo.h"

#include <QWidget>

#include <memory>

class NoticeView;

// The "Monitor" tab of the alarm pop-up: the alarm's channel live.
class EventRealvideoWidget : public QWidget
{
    Q_OBJECT
public:
    // Without a port the pane uses the program's back-end bridge.
    explicit EventRealvideoWidget(QWidget *parent = nullptr, AlarmVideoPort *port = nullptr);
    ~EventRealvideoWidget() override;

    void setEvent(EventDBInfo *event);
    const EventDBInfo &event() const { return m_event; }
    void playChannel(int deviceId, int channel);

    int handle() const { return m_handle; }
    QWidget *surface() const { return m_surface; }

signals:
    void signalClosePlayingOk();

public slots:
    void onClickedPlay();
    void onClickedStop();
    void onClickedPause();
    void onSlotCloseMe();
    void onSlotReceiveMessage(const NoticeView &answer);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Filled only when the constructor gets no port. A port handed in stays the caller's and has
    // to outlive the pane's use of it.
    std::unique_ptr<AlarmVideoPort> m_ownPort;
    AlarmVideoPort *m_port = nullptr;
    QWidget *m_surface = nullptr;
    // Written by AlarmVideoSurface::addTo; play and stop act only while it is above 0.
    int m_handle = 0;
    EventDBInfo m_event;
};

#endif
