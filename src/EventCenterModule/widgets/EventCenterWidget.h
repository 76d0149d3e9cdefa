#ifndef EVENTCENTERWIDGET_H
#define EVENTCENTERWIDGET_H

#include "DetachableFrame.h"
#include "EventBatchQueue.h"
#include "EventBatchWriter.h"
#include "EventCentrePage.h"
#include "EventDBInfo.h"
#include "MessageDispatcher.h"

#include <QTimer>

#include <functional>
#include <memory>

class EventDetailWidget;
class EventStorePort;
class EventViewWidget;
class QSplitter;

// The event centre: every alarm that passes the filter becomes an event with
// a level, is stored once a second in one batch with the others of that
// second, and shows as a card in "Total" and in its level's list; the detail
// pane shows the selected event.
class EventCenterWidget : public DetachableFrame, public MessageDispatcher, public EventCentrePage
{
    Q_OBJECT
public:
    // The plan level of an alarm (type, device, channel from 1), -1 when no plan.
    using LevelLookup = std::function<int(int alarmType, int deviceId, int channel)>;
    struct Parts
    {
        EventStorePort *store = nullptr;  // null: the alarm store
        LevelLookup level;                // empty: the event plans
        std::function<QWidget *(QWidget *parent)> alarmBar;
        bool listen = true;               // registers with the message centre
        // Batches stored on a thread of their own (the program's store
        // allows it); their cards come on a later turn of the event loop.
        bool storeOnThread = false;
    };

    explicit EventCenterWidget(QWidget *parent = nullptr);
    EventCenterWidget(QWidget *parent, Parts parts);
    ~EventCenterWidget() override;

    void dispatchMessage(void *notice) override;
    // The event of a notice, with its level; false when the notice is dropped.
    bool eventOf(void *notice, EventDBInfo &out) const;

    // EventCentrePage
    void showLevelTab(int level) override;
    void onSlotPauseCardAlarm() override;
    bool isRefreshPaused() const override { return m_paused; }
    void onWindowFullStatus(bool full) override;
    void onWindowResized() override;
    void connectShell(std::function<void(const EventDBInfo &, bool)> handleEvent,
                      std::function<void(bool)> pausedChanged) override;

    EventViewWidget *view() const { return m_view; }
    EventDetailWidget *detail() const { return m_detail; }
    QTimer *drainTimer() { return &m_drainTimer; }
    const EventBatchQueue &queue() const { return m_queue; }
    // Null when batches are stored on the window's thread.
    EventBatchWriter *writer() const { return m_writer.get(); }
    void translateLanguage();

public slots:
    void onSlotTimerRunning();
    void onSlotDeleteDeviceAlarm(int deviceId, bool remove);
    void onSlotEventChanged(EventDBInfo info);
    void onSlotEventSelectd(EventDBInfo info);

private:
    void handOn(const EventDBInfo &event);
    void showStored(const QList<EventDBInfo> &stored);
    void drainAgainIfLeft();

    std::unique_ptr<EventStorePort> m_ownStore;
    EventStorePort *m_store = nullptr;
    LevelLookup m_level;
    EventBatchQueue m_queue;
    std::unique_ptr<EventBatchWriter> m_writer;
    QTimer m_drainTimer;
    bool m_paused = false;
    bool m_listening = false;
    QSplitter *m_splitter = nullptr;
    EventViewWidget *m_view = nullptr;
    EventDetailWidget *m_detail = nullptr;
    QWidget *m_bar = nullptr;
    std::function<void(const EventDBInfo &, bool)> m_handleEvent;
    std::function<void(bool)> m_pausedChanged;
};

#endif
