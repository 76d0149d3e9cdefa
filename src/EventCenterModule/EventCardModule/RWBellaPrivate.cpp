/*
 * Shows incoming events as a grid of cards and turns each card's button presses into store updates
 * or signals to the owner. An event takes a card from the full list's tail, from the spares or
 * from a new build, goes to the front of m_cards, and relayoutCards then places the cards by
 * index, so list order is screen order. Card signals come back queued to the slots below, which
 * work on a copy of the event carried by the signal. Changes to the membership of m_cards are made
 * under m_cardMutex, while filling and placing cards mostly happens outside it.
 */
#include "RWBellaPrivate.h"

#include "EventCardGrid.h"
#include "EventNoticeRules.h"
#include "EventStorePort.h"
#include "PreviewEventWidget.h"

#include <QLayout>
#include <QMutexLocker>
#include <QPainter>
#include <QTimer>

namespace {
// Spare cards built per idle turn: a card with its styles takes about a
// millisecond, a whole list's at the first alarm would stall the page.
constexpr int SparesPerTurn = 1;
}  // namespace

RWBellaPrivate::RWBellaPrivate(QWidget *parent) : QWidget(parent)
{
    m_spareBuilder = new QTimer(this);
    // An interval of 0 fires once per pass of the event loop, after pending events, so input and
    // painting get their turn between two spares.
    m_spareBuilder->setInterval(0);
    connect(m_spareBuilder, &QTimer::timeout, this, &RWBellaPrivate::buildSpares);
    m_spareBuilder->start();
}

void RWBellaPrivate::buildSpares()
{
    // Cards in use count too: with 5 shown and 19 spares the cap of 24 is reached and nothing more
    // is built.
    for (int i = 0; i < SparesPerTurn && m_cards.size() + m_spares.size() < EventCardGrid::MaxCards; ++i) {
        PreviewEventWidget *card = newCard();
        card->hide();
        // Polishing applies the style sheet now; a hidden widget would otherwise get it only when
        // first shown.
        card->ensurePolished();
        // Sized as a full list's card, so showing it later only moves it.
        const EventCardGrid::Layout grid = EventCardGrid::compute(width(), EventCardGrid::MaxCards);
        if (grid.cardWidth > 0) {
            card->resizeParts(grid.cardWidth, int(grid.cardHeight));
            card->setGeometry(grid.cells.last());
        }
        // A hidden card's layout is not run until it is shown, so it is run here to take that cost
        // out of the first alarm.
        card->layout()->activate();
        m_spares.append(card);
    }
    // The timer is not started again: if cards are dropped later and the spares run out,
    // takeCardForNewEvent builds a card on the spot.
    if (m_cards.size() + m_spares.size() >= EventCardGrid::MaxCards)
        m_spareBuilder->stop();
}

// The card returned is in neither list until the caller puts it into m_cards. A reused card keeps
// its old event and selection, so the caller must also refill and unselect it.
PreviewEventWidget *RWBellaPrivate::takeCardForNewEvent()
{
    if (m_cards.size() >= EventCardGrid::MaxCards) {
        QMutexLocker lock(&m_cardMutex);
        // New cards are prepended, so the last one is the oldest.
        return m_cards.takeLast();
    }
    if (!m_spares.isEmpty())
        return m_spares.takeLast();
    return newCard();
}

PreviewEventWidget *RWBellaPrivate::newCard()
{
    auto *card = new PreviewEventWidget(this);
    // Queued: a card's action runs after the click that caused it returned.
    connect(card, &PreviewEventWidget::clicked, this, &RWBellaPrivate::unselectedOtrosItems, Qt::QueuedConnection);
    // Connected after unselectedOtrosItems on purpose: queued calls run in connection order, so
    // the other cards have lost their selection before signalEventSelect goes out.
    connect(card, &PreviewEventWidget::clicked, this, &RWBellaPrivate::selectedCurrentEventInfo,
            Qt::QueuedConnection);
    connect(card, &PreviewEventWidget::sigImproveEventLevel, this, &RWBellaPrivate::slotImproveEventLevel,
            Qt::QueuedConnection);
    connect(card, &PreviewEventWidget::sigGotoDealwithList, this, &RWBellaPrivate::slotHandleEventAlarm,
            Qt::QueuedConnection);
    connect(card, &PreviewEventWidget::sigMarkEventFlag, this, &RWBellaPrivate::slotMarkEventFlag,
            Qt::QueuedConnection);
    connect(card, &PreviewEventWidget::sigIgnoreEventInfo, this, &RWBellaPrivate::slotIgnoreEventInfo,
            Qt::QueuedConnection);
    return card;
}

void RWBellaPrivate::addWidgetInfos(const QList<EventCardItem> &items)
{
    // Skips what would be pushed out again in the same call: of 30 items with a cap of 24, first
    // is 6 and items 6 to 29 get cards, item 29 ending up in front.
    const int first = qMax(0, items.size() - EventCardGrid::MaxCards);
    for (int i = first; i < items.size(); ++i) {
        const EventCardItem &item = items.at(i);
        PreviewEventWidget *card = takeCardForNewEvent();
        {
            QMutexLocker lock(&m_cardMutex);
            m_cards.prepend(card);
        }
        card->setEventInfo(item.event);
        card->setUnselected();
    }
    // One layout for the whole batch, after the last card is in place.
    relayoutCards();
}

void RWBellaPrivate::addWidgetInfo(const EventDBInfo &event)
{
    EventCardItem item;
    item.event = event;
    addWidgetInfos({item});
}

void RWBellaPrivate::dropCard(PreviewEventWidget *card)
{
    card->hide();
    // Cuts the card's connections to this panel, so later signals from it start no action here.
    card->disconnect(this);
    // Deferred to the event loop, because code of the card itself may still be on the call stack.
    card->deleteLater();
}

void RWBellaPrivate::removeWidgetInfo(int id)
{
    if (id <= 0)
        return;
    PreviewEventWidget *removed = nullptr;
    {
        QMutexLocker lock(&m_cardMutex);
        for (int i = 0; i < m_cards.size(); ++i) {
            // Stops at the first match, which is the newest card if an id occurs twice.
            if (m_cards.at(i)->eventId() == id) {
                removed = m_cards.takeAt(i);
                break;
            }
        }
    }
    if (!removed)
        return;
    dropCard(removed);
    relayoutCards();
}

bool RWBellaPrivate::containsWidgetInfo(int id) const
{
    for (PreviewEventWidget *card : m_cards) {
        if (card->eventId() == id)
            return true;
    }
    return false;
}

void RWBellaPrivate::updateWidgetInfo(const EventDBInfo &event)
{
    if (event.id <= 0)
        return;
    for (PreviewEventWidget *card : m_cards) {
        if (card->eventId() == event.id) {
            card->setEventInfo(event);
            return;
        }
    }
}

// With remove set, the device's cards leave the list; without it they are filled again from their
// own event, so that what they show is worked out anew.
void RWBellaPrivate::removeDeviceCards(int deviceId, bool remove)
{
    if (deviceId <= 0)
        return;
    bool touched = false;
    QList<PreviewEventWidget *> dropped;
    {
        QMutexLocker lock(&m_cardMutex);
        // The index moves on only when the card stays, since takeAt shifts the next card into the
        // same position.
        for (int i = 0; i < m_cards.size();) {
            PreviewEventWidget *card = m_cards.at(i);
            if (card->event().dev != deviceId) {
                ++i;
                continue;
            }
            touched = true;
            if (remove) {
                dropped.append(m_cards.takeAt(i));
                continue;
            }
            // A copy, because event() returns a reference to the very member that setEventInfo is
            // about to replace.
            const EventDBInfo own = card->event();
            card->setEventInfo(own);
            ++i;
        }
    }
    for (PreviewEventWidget *card : dropped)
        dropCard(card);
    if (touched)
        relayoutCards();
}

void RWBellaPrivate::relayoutCards()
{
    // The grid depends only on width and card count, so a resize that changes just the height, as
    // the new minimum height may cause, gives the same cells again.
    const EventCardGrid::Layout grid = EventCardGrid::compute(width(), m_cards.size());
    if (grid.cells.isEmpty())
        return;
    for (int i = 0; i < m_cards.size(); ++i) {
        PreviewEventWidget *card = m_cards.at(i);
        card->resizeParts(grid.cardWidth, int(grid.cardHeight));
        card->setGeometry(grid.cells.at(i));
        card->show();
    }
    // Lets the panel grow past the viewport, which is what makes the scroll area scroll.
    setMinimumHeight(grid.minimumHeight);
}

void RWBellaPrivate::selectedCurrentEventInfo(const EventDBInfo &event)
{
    emit signalEventSelect(event);
}

// Leaves the sending card alone. Without a sender, as in a plain call from outside a slot, every
// card is unselected.
void RWBellaPrivate::unselectedOtrosItems()
{
    // Compared by address only: the sender may have gone since it emitted.
    const QObject *from = sender();
    const QList<PreviewEventWidget *> cards = m_cards;
    for (PreviewEventWidget *card : cards) {
        if (card != from)
            card->setUnselected();
    }
}

// Takes the caller's copy by reference, so the store may write to it without touching a card.
// Without a store, or with an id of 0 or less, nothing is saved.
void RWBellaPrivate::updateStored(EventDBInfo &event, bool raised)
{
    if (m_store && event.id > 0)
        m_store->updateEvent(event, raised);
}

void RWBellaPrivate::slotImproveEventLevel(const EventDBInfo &event)
{
    // The level rises one step per press and stops at LevelAlarm; the card itself is not changed
    // here.
    if (event.alarmLevel >= EventNoticeRules::LevelAlarm)
        return;
    EventDBInfo raised = event;
    raised.alarmLevel += 1;
    updateStored(raised, true);
}

void RWBellaPrivate::slotHandleEventAlarm(const EventDBInfo &event)
{
    if (event.dealResult == EventNoticeRules::Ignored)
        return;
    emit signalTurntoHandlePage(event, true);
}

void RWBellaPrivate::slotMarkEventFlag(const EventDBInfo &event)
{
    EventDBInfo marked = event;
    // Toggles: 0 or below becomes 1, anything above 0 becomes 0.
    marked.marked = marked.marked <= 0 ? 1 : 0;
    // The card that shows this event now, if any, takes the change.
    for (PreviewEventWidget *card : m_cards) {
        if (card->eventId() == marked.id && marked.id > 0)
            card->setEventInfo(marked);
    }
    updateStored(marked, false);
}

void RWBellaPrivate::slotIgnoreEventInfo(const EventDBInfo &event)
{
    EventDBInfo ignored = event;
    ignored.dealResult = EventNoticeRules::Ignored;
    ignored.dealState = EventNoticeRules::StateIgnored;
    // Ignoring an event also takes its mark away.
    ignored.marked = 0;
    updateStored(ignored, false);
}

void RWBellaPrivate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xef, 0xef, 0xef));
}

void RWBellaPrivate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayoutCards();
}
