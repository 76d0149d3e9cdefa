#ifndef RWBELLAPRIVATE_H
#define RWBELLAPRIVATE_H

#include "EventCardItem.h"
#include "EventDBInfo.h"

#include <QList>
#include <QMutex>
#include <QWidget>

class EventStorePort;
class PreviewEventWidget;
class QTimer;

// The panel of an event card list: at most 24 cards, newest first; the
// oldest card is reused for a new event. A card that leaves is deleted
// later, so its queued signals never reach a deleted sender, and the card
// actions act on the event each signal carries. The cards are built hidden
// over idle turns after the panel is, so the first alarms only fill them.
class RWBellaPrivate : public QWidget
{
    Q_OBJECT
public:
    explicit RWBellaPrivate(QWidget *parent = nullptr);

    void setStore(EventStorePort *store) { m_store = store; }
    // Items in arrival order; only the newest 24 become cards, laid out once.
    void addWidgetInfos(const QList<EventCardItem> &items);
    void addWidgetInfo(const EventDBInfo &event);
    void removeWidgetInfo(int id);
    bool containsWidgetInfo(int id) const;
    void updateWidgetInfo(const EventDBInfo &event);
    void removeDeviceCards(int deviceId, bool remove);
    void setEventLevel(int level) { m_level = level; }
    int eventLevel() const { return m_level; }

    QList<PreviewEventWidget *> cards() const { return m_cards; }
    void relayoutCards();

signals:
    void signalEventSelect(const EventDBInfo &event);
    void signalScrollHeight(int y);
    void signalDelViewPlan(int id);
    void signalTurntoHandlePage(const EventDBInfo &event, bool showPop);

public slots:
    void selectedCurrentEventInfo(const EventDBInfo &event);
    void unselectedOtrosItems();
    void slotSetViewportHeight(int height) { m_viewportHeight = height; }
    void slotImproveEventLevel(const EventDBInfo &event);
    void slotHandleEventAlarm(const EventDBInfo &event);
    void slotMarkEventFlag(const EventDBInfo &event);
    void slotIgnoreEventInfo(const EventDBInfo &event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PreviewEventWidget *takeCardForNewEvent();
    PreviewEventWidget *newCard();
    void buildSpares();
    void dropCard(PreviewEventWidget *card);
    void updateStored(EventDBInfo &event, bool raised);

    QList<PreviewEventWidget *> m_cards;
    // Built, hidden and not yet showing an event.
    QList<PreviewEventWidget *> m_spares;
    QTimer *m_spareBuilder = nullptr;
    QMutex m_cardMutex;
    int m_viewportHeight = 0;
    int m_level = 0;
    EventStorePort *m_store = nullptr;
};

#endif
