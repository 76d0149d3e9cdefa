#ifndef PUSHVIDEOWINDOW_H
#define PUSHVIDEOWINDOW_H

#include "PlanAlarmPopup.h"
#include "PlayData.h"
#include "PushMonitorPort.h"
#include "PushPlanFlow.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class PushDetails;
class VideoPanel;

// The alarm pop-up: plays a fired plan's linked channels beside the alarm's
// details. The event-plan store owns the one instance and calls it on the
// GUI thread.
class PushVideoWindow : public QWidget, public PlanAlarmPopup
{
    Q_OBJECT
public:
    // monitor: the video panel port; null builds the live view's panel.
    explicit PushVideoWindow(QWidget *parent = nullptr, PushPlanFlow::Lookup lookup = defaultLookup(),
                             std::unique_ptr<PushMonitorPort> monitor = nullptr);
    ~PushVideoWindow() override;

    void showPlanAlarm(int planId, const QString &timeText, int alarmType, const QString &channelName) override;
    void keepAbove(QWidget *window) override;
    void closeClicked();

    const PushPlanFlow &flow() const { return *m_flow; }
    PushDetails *details() const { return m_details; }
    static PushPlanFlow::Lookup defaultLookup();

signals:
    void signalPvPlay(PLAYDATA data, bool record);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stayAboveOwner();

    VideoPanel *m_monitor = nullptr;
    std::unique_ptr<PushMonitorPort> m_port;
    std::unique_ptr<PushPlanFlow> m_flow;
    PushDetails *m_details = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QPointer<QWidget> m_owner;
};

#endif
