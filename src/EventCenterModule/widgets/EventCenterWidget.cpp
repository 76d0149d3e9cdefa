/*
 * Takes alarm notices, turns them into events with a level, stores them in batches and shows the
 * stored ones as cards. A notice goes from dispatchMessage through eventOf into the queue; a
 * one-second timer then drains the queue into the store, directly or through the batch writer, and
 * what was stored reaches showStored. Selections go to the detail pane, while changed events and
 * deleted devices go to both the card view and the detail pane.
 */
#include "EventCenterWidget.h"

#include "AlarmNoticeView.h"
#include "CDevManager.h"
#include "EventCardGrid.h"
#include "EventChangeFeed.h"
#include "EventDetailWidget.h"
#include "EventListWidget.h"
#include "EventNoticeRules.h"
#include "EventPlanLookup.h"
#include "EventViewWidget.h"
#include "MessageCenter.h"
#include "PageRegistry.h"
#include "PanelWidth.h"
#include "SqlEventStore.h"

#include <QDebug>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
constexpr int DrainIntervalMs = 1000;
// The detail pane's width, wider only where its texts need more.
constexpr int DetailWidth = 262;

// Called from the initialiser list and fills own there, so m_ownStore has to be declared before
// m_store, and m_store before m_queue. A store passed in is used without being owned.
EventStorePort *storeOf(EventCenterWidget::Parts &parts, std::unique_ptr<EventStorePort> &own)
{
    if (!parts.store)
        own = std::make_unique<SqlEventStore>();
    return parts.store ? parts.store : own.get();
}
}  // namespace

EventCenterWidget::EventCenterWidget(QWidget *parent) : EventCenterWidget(parent, Parts())
{
}

EventCenterWidget::EventCenterWidget(QWidget *parent, Parts parts)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-center"), 110),
      m_store(storeOf(parts, m_ownStore)),
      m_level(parts.level),
      m_queue(*m_store)
{
    receiveAlways = 1;
    // The fallback asks the registry at each alarm, so a plan lookup registered later still
    // counts; until then the level is -1.
    if (!m_level) {
        m_level = [](int type, int dev, int chan) {
            const EventPlanLookup *plans = PageRegistry::instance().eventPlanLookup();
            return plans ? plans->alarmLevel(type, dev, chan) : -1;
        };
    }
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, content);
    m_splitter->setHandleWidth(4);
    m_splitter->setStyleSheet(
        QStringLiteral("QSplitter{ background-color:white; }QSplitter::handle{ background:#e5e5e5; }"));
    m_view = new EventViewWidget(m_splitter);
    m_detail = new EventDetailWidget(m_splitter);
    PanelWidth::keep(m_detail, DetailWidth);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_detail);
    // Disabled handles cannot be dragged, which keeps the two panes' widths out of the user's
    // hands.
    for (int i = 0; i < m_splitter->count(); ++i)
        m_splitter->handle(i)->setEnabled(false);
    layout->addWidget(m_splitter);
    if (parts.alarmBar) {
        m_bar = parts.alarmBar(content);
        if (m_bar)
            layout->addWidget(m_bar);
    }
    setContent(content);
    // Band and strip embedded too: the content's top margin shows the band.
    setPainting(Painting::whiteWithStrip().alsoEmbedded());
    m_view->setStore(m_store);
    m_detail->setStore(m_store);

    connect(m_view, &EventViewWidget::signalEventSelect, this, &EventCenterWidget::onSlotEventSelectd);
    // The callback is tested when the signal arrives, because connectShell can set it long after
    // construction. The queued connections let the emitting widget finish its own handler before
    // the shell acts.
    auto handle = [this](const EventDBInfo &event, bool showPop) {
        if (m_handleEvent)
            m_handleEvent(event, showPop);
    };
    connect(m_view, &EventViewWidget::signalTurntoHandlePage, this, handle, Qt::QueuedConnection);
    connect(m_detail, &EventDetailWidget::signalTurntoHandlePage, this, handle, Qt::QueuedConnection);
    // Feed and device manager are looked up just once, here; one that appears later is not
    // connected by this code.
    if (EventChangeFeed *changes = PageRegistry::instance().eventChangeFeed())
        connect(changes, &EventChangeFeed::eventChanged, this, &EventCenterWidget::onSlotEventChanged);
    if (CDevManager *devices = CDevManager::existingInstance())
        connect(devices, &CDevManager::signalDeleteAlarm, this, &EventCenterWidget::onSlotDeleteDeviceAlarm,
                Qt::QueuedConnection);
    if (parts.listen) {
        MessageCenter::instance()->addListener(this);
        m_listening = true;
    }
    // After a drain by the writer, its callback takes the same two steps that onSlotTimerRunning
    // takes without one.
    if (parts.storeOnThread)
        m_writer = std::make_unique<EventBatchWriter>(m_queue, [this](const QList<EventDBInfo> &stored) {
            showStored(stored);
            drainAgainIfLeft();
        });
    // Runs only while alarms wait: the first alarm after a quiet spell starts
    // it, and the alarms of the next second go with it in one batch.
    m_drainTimer.setSingleShot(true);
    m_drainTimer.setInterval(DrainIntervalMs);
    connect(&m_drainTimer, &QTimer::timeout, this, &EventCenterWidget::onSlotTimerRunning);
    translateLanguage();
}

EventCenterWidget::~EventCenterWidget()
{
    // Listening ends first, so that no notice comes in behind the last drain. The centre may
    // already be gone at shutdown, hence existingInstance.
    if (m_listening) {
        if (MessageCenter *centre = MessageCenter::existingInstance())
            centre->removeListener(this);
    }
    m_drainTimer.stop();
    // Alarms that came since the last drain are stored, not lost.
    if (m_writer)
        m_writer->finish();
    else
        m_queue.drain();
}

void EventCenterWidget::translateLanguage()
{
    setTitleText(tr("Event Center"));
    m_view->translateLanguage();
    m_detail->translateLanguage();
}

bool EventCenterWidget::eventOf(void *notice, EventDBInfo &out) const
{
    if (!notice)
        return false;
    // The notice comes as a bare pointer and must point to a DEVICENOTICE; nothing here can check
    // that.
    const AlarmNoticeView alarm(*static_cast<const DEVICENOTICE *>(notice));
    switch (EventNoticeRules::classify(alarm)) {
    case EventNoticeRules::Ordinary:
        out = EventNoticeRules::ordinaryEvent(alarm);
        break;
    case EventNoticeRules::Intelligent:
        out = EventNoticeRules::intelligentEvent(alarm);
        break;
    case EventNoticeRules::Dropped:
        // A dropped notice leaves out untouched, so the caller may use it only on true.
        return false;
    }
    // Set after either builder, so the plan decides the level for both kinds. The type comes from
    // the notice, device and channel from the event just built.
    out.alarmLevel = EventNoticeRules::levelFromPlan(m_level(alarm.alarmType(), out.dev, out.chan));
    return true;
}

void EventCenterWidget::dispatchMessage(void *notice)
{
    EventDBInfo event;
    if (eventOf(notice, event))
        handOn(event);
}

void EventCenterWidget::handOn(const EventDBInfo &event)
{
    m_queue.append(event);
    // A running timer is left alone: alarms at 0, 0.4 and 0.8 s are drained at 1 s. Restarting it
    // each time would put the drain off for as long as alarms keep coming.
    if (!m_drainTimer.isActive())
        m_drainTimer.start();
}

void EventCenterWidget::onSlotTimerRunning()
{
    // Called by hand too: it stands for the timer's round.
    m_drainTimer.stop();
    if (m_writer) {
        // A drain under way takes what came meanwhile when it is done.
        if (!m_writer->isDraining())
            m_writer->drain();
        return;
    }
    showStored(m_queue.drain());
    drainAgainIfLeft();
}

void EventCenterWidget::drainAgainIfLeft()
{
    // Alarms the store refused, or that came while a drain ran, wait for the next.
    if (m_queue.pendingCount() > 0 && !m_drainTimer.isActive())
        m_drainTimer.start();
}

void EventCenterWidget::showStored(const QList<EventDBInfo> &stored)
{
    // A pause stops only the cards. Events that arrive meanwhile are stored, but are not added as
    // cards when the pause ends.
    if (stored.isEmpty() || m_paused)
        return;
    // Only events that reach a list (its newest 24) become cards.
    int perTab[EventViewWidget::TabCount] = {};
    QList<EventCardItem> items;
    // Goes from the newest back so that the limits drop the oldest, and prepending restores the
    // original order.
    for (int i = stored.size() - 1; i >= 0; --i) {
        const EventDBInfo &event = stored.at(i);
        const int tab = EventViewWidget::tabOfLevel(event.alarmLevel);
        // Counter 0 stands for the list of all events, the others for the level lists. Of 30
        // events of one level the newest 24 pass and 6 are skipped, yet an older event of another
        // level can still pass through its own counter.
        const bool inTotal = perTab[0]++ < EventCardGrid::MaxCards;
        const bool inLevel = tab != 0 && perTab[tab]++ < EventCardGrid::MaxCards;
        if (!inTotal && !inLevel)
            continue;
        EventCardItem item;
        item.event = event;
        items.prepend(item);
    }
    m_view->addEvents(items);
}

void EventCenterWidget::showLevelTab(int level)
{
    m_view->showLevelTab(level);
}

void EventCenterWidget::onSlotPauseCardAlarm()
{
    m_paused = !m_paused;
    // The callback is optional, and the pause works without it.
    if (m_pausedChanged)
        m_pausedChanged(m_paused);
}

void EventCenterWidget::onWindowFullStatus(bool full)
{
    Q_UNUSED(full);
    updateGeometry();
}

void EventCenterWidget::onWindowResized()
{
    for (int i = 0; i < EventViewWidget::TabCount; ++i)
        m_view->list(i)->raise();
}

void EventCenterWidget::connectShell(std::function<void(const EventDBInfo &, bool)> handleEvent,
                                     std::function<void(bool)> pausedChanged)
{
    // Replaces earlier callbacks; before the first call, requests to open the handling page go
    // nowhere.
    m_handleEvent = std::move(handleEvent);
    m_pausedChanged = std::move(pausedChanged);
}

void EventCenterWidget::onSlotDeleteDeviceAlarm(int deviceId, bool remove)
{
    // Both panes are told, since the detail pane may be showing an event of the device that goes.
    m_view->removeDeviceEvents(deviceId, remove);
    m_detail->removeDeviceEvents(deviceId, remove);
}

void EventCenterWidget::onSlotEventChanged(EventDBInfo info)
{
    // Cards and detail pane get the same record, so they do not show different states of one
    // event.
    m_view->updateEvent(info);
    m_detail->onEventChanged(info);
}

void EventCenterWidget::onSlotEventSelectd(EventDBInfo info)
{
    m_detail->displayEvent(info);
}
