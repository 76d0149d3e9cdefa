/*
 * Wraps one card list and decides whether an event belongs in it. New events go straight to the
 * cards, while a changed event is removed, updated in place or added, depending on its handling
 * result and its level. The cards' own signals are passed on unchanged, so users of this widget
 * need not connect to the inner list.
 */
#include "EventListWidget.h"

#include "EventNoticeRules.h"
#include "RWBellaWidget.h"

#include <QHBoxLayout>
#include <QMutexLocker>
#include <QPainter>

EventListWidget::EventListWidget(int level, QWidget *parent) : QWidget(parent), m_level(level)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_cards = new RWBellaWidget(this);
    m_cards->setEventLevel(level);
    layout->addWidget(m_cards);
    connect(m_cards, &RWBellaWidget::signalEventSelect, this, &EventListWidget::signalEventSelect);
    connect(m_cards, &RWBellaWidget::signalTurntoHandlePage, this, &EventListWidget::signalTurntoHandlePage);
}

void EventListWidget::setStore(EventStorePort *store)
{
    m_cards->setStore(store);
}

void EventListWidget::addEvents(const QList<EventCardItem> &items)
{
    QMutexLocker lock(&m_listMutex);
    m_cards->addWidgetInfos(items);
}

void EventListWidget::addEvent(const EventDBInfo &event)
{
    QMutexLocker lock(&m_listMutex);
    m_cards->addWidgetInfo(event);
}

// The finished test comes first, so a finished event is not added again, whatever its level.
// Example: an event going from level 3 to 4 is dropped by the level 3 list, joined or updated by
// the level 4 list and updated in the level 0 list.
void EventListWidget::updateEvent(const EventDBInfo &event)
{
    if (EventNoticeRules::isFinished(event.dealResult)) {
        // A finished event without a positive id removes nothing.
        if (event.id > 0)
            m_cards->removeWidgetInfo(event);
        return;
    }
    if (m_level == 0) {
        m_cards->updateWidgetInfo(event);
        return;
    }
    if (event.alarmLevel == m_level) {
        if (m_cards->containsWidgetInfo(event)) {
            m_cards->updateWidgetInfo(event);
        } else {
            // A raised event joins its new level's list.
            QMutexLocker lock(&m_listMutex);
            // Calls the cards directly: addEvent() would lock m_listMutex a second time, and a
            // non-recursive QMutex would deadlock.
            m_cards->addWidgetInfo(event);
        }
        return;
    }
    QMutexLocker lock(&m_listMutex);
    m_cards->removeWidgetInfo(event);
}

void EventListWidget::removeDeviceEvents(int deviceId, bool remove)
{
    m_cards->removeDeviceCards(deviceId, remove);
}

void EventListWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
}
