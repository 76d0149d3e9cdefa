/*
 * Puts the card panel into a scroll area and passes the owner's calls down to it and its signals
 * up. Nothing is kept here beyond the two child pointers; the cards, the store and the level live
 * in the panel.
 */
#include "RWBellaWidget.h"

#include "RWBellaPrivate.h"
#include "RWScrollArea.h"

#include <QVBoxLayout>

RWBellaWidget::RWBellaWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new RWScrollArea(this);
    m_panel = new RWBellaPrivate(m_scroll);
    // The scroll area takes ownership of the panel here, so it must not be deleted separately.
    m_scroll->setWidget(m_panel);
    layout->addWidget(m_scroll);
    connect(m_scroll, &RWScrollArea::sig_setViewportHeight, m_panel, &RWBellaPrivate::slotSetViewportHeight);
    // Signal to signal: the panel's choice leaves this widget unchanged.
    connect(m_panel, &RWBellaPrivate::signalEventSelect, this, &RWBellaWidget::signalEventSelect);
    connect(m_panel, &RWBellaPrivate::signalTurntoHandlePage, this, &RWBellaWidget::signalTurntoHandlePage);
    connect(m_panel, &RWBellaPrivate::signalScrollHeight, m_scroll, &RWScrollArea::onSlotScrollHeight);
}

void RWBellaWidget::setStore(EventStorePort *store) { m_panel->setStore(store); }
void RWBellaWidget::addWidgetInfo(const EventDBInfo &event) { m_panel->addWidgetInfo(event); }
void RWBellaWidget::addWidgetInfos(const QList<EventCardItem> &items) { m_panel->addWidgetInfos(items); }
// Only the id counts for finding a card; the event's other fields may be out of date.
void RWBellaWidget::removeWidgetInfo(const EventDBInfo &event) { m_panel->removeWidgetInfo(event.id); }
bool RWBellaWidget::containsWidgetInfo(const EventDBInfo &event) const { return m_panel->containsWidgetInfo(event.id); }
void RWBellaWidget::updateWidgetInfo(const EventDBInfo &event) { m_panel->updateWidgetInfo(event); }
void RWBellaWidget::setEventLevel(int level) { m_panel->setEventLevel(level); }
void RWBellaWidget::removeDeviceCards(int deviceId, bool remove) { m_panel->removeDeviceCards(deviceId, remove); }
