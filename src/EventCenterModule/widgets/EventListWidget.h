/*
 * Declares a list widget bound to one alarm level for its whole life, which takes events in, keeps
 * or drops them by that level and reports card selections through its signals.
 */
#ifndef EVENTLISTWIDGET_H
#define EVENTLISTWIDGET_H

#include "EventCardItem.h"
#include "EventDBInfo.h"

#include <QMutex>
#include <QWidget>

class EventStorePort;
class RWBellaWidget;

// One level's event list (level 0: every level, "Total").
class EventListWidget : public QWidget
{
    Q_OBJECT
public:
    EventListWidget(int level, QWidget *parent = nullptr);

    int level() const { return m_level; }
    void setStore(EventStorePort *store);
    void addEvents(const QList<EventCardItem> &items);
    void addEvent(const EventDBInfo &event);
    void updateEvent(const EventDBInfo &event);
    void removeDeviceEvents(int deviceId, bool remove);
    RWBellaWidget *cardList() const { return m_cards; }

signals:
    void signalEventSelect(const EventDBInfo &event);
    void signalTurntoHandlePage(const EventDBInfo &event, bool showPop);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Const because updateEvent() filters by it and the cards received the same level at
    // construction; the two must agree.
    const int m_level;
    QMutex m_listMutex;
    RWBellaWidget *m_cards = nullptr;
};

#endif
