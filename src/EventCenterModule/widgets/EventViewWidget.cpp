/*
 * Sorts events into five stacked lists, one for all events and four for single alarm levels, with
 * a row of tab buttons to switch between them. New events go to the list of their level and to the
 * total list, while updates and removals go to every list. A clicked tab selects its page and
 * unchecks the others through two slots that identify the button by sender(). Selections made in a
 * list are passed on as this widget's own signals.
 */
#include "EventViewWidget.h"

#include "EventListWidget.h"
#include "LayoutPushButton.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// The level each tab's list shows, in stack order.
const int kTabLevels[EventViewWidget::TabCount] = {0, 4, 3, 2, 1};
}  // namespace

EventViewWidget::EventViewWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("font-size:12px; font-family:\"微软雅黑\";"));
    auto *header = new QWidget(this);
    header->setStyleSheet(QStringLiteral("QWidget{ background:#ffffff; }"));
    auto *tabs = new QHBoxLayout(header);
    tabs->setSpacing(5);
    tabs->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    for (int i = 0; i < TabCount; ++i) {
        m_tabs[i] = new LayoutPushButton(header);
        m_tabs[i]->setCheckable(true);
        m_tabs[i]->setFixedSize(90, 30);
        m_tabs[i]->setOverlayPixmap(QStringLiteral(":/event/event-uparrow"));
        tabs->addWidget(m_tabs[i]);
        connect(m_tabs[i], &LayoutPushButton::clicked, this, &EventViewWidget::onChangeTabPage);
        connect(m_tabs[i], &LayoutPushButton::checkedStatus, this, &EventViewWidget::unCheckedOtrosButton);

        m_lists[i] = new EventListWidget(kTabLevels[i], this);
        m_lists[i]->setStyleSheet(QStringLiteral("QWidget{ background:#ffffff; }"));
        m_stack->addWidget(m_lists[i]);
        connect(m_lists[i], &EventListWidget::signalEventSelect, this, &EventViewWidget::signalEventSelect);
        connect(m_lists[i], &EventListWidget::signalTurntoHandlePage, this,
                &EventViewWidget::signalTurntoHandlePage);
    }
    tabs->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(m_stack);
    m_tabs[0]->setChecked(true);
    m_stack->setCurrentIndex(0);
    translateLanguage();
}

void EventViewWidget::translateLanguage()
{
    const QString texts[TabCount] = {tr("Total"), tr("Alarm"), tr("Important"), tr("Normal"), tr("Notice")};
    for (int i = 0; i < TabCount; ++i)
        m_tabs[i]->setButtonText(texts[i]);
}

void EventViewWidget::setStore(EventStorePort *store)
{
    for (EventListWidget *l : m_lists)
        l->setStore(store);
}

// Searches from 1 because entry 0 belongs to the total list. Level 4 gives tab 1 and level 1 gives
// tab 4, while a level not in the table, such as 0 or 9, gives 0.
int EventViewWidget::tabOfLevel(int level)
{
    for (int i = 1; i < TabCount; ++i) {
        if (kTabLevels[i] == level)
            return i;
    }
    return 0;
}

// Splits the batch by level first, so each list gets one call with its events still in arrival
// order. An event whose level has no tab goes only to the total list.
void EventViewWidget::addEvents(const QList<EventCardItem> &items)
{
    QList<EventCardItem> byTab[TabCount];
    for (const EventCardItem &item : items) {
        const int tab = tabOfLevel(item.event.alarmLevel);
        if (tab != 0)
            byTab[tab].append(item);
    }
    for (int i = 1; i < TabCount; ++i) {
        if (!byTab[i].isEmpty())
            m_lists[i]->addEvents(byTab[i]);
    }
    if (!items.isEmpty())
        m_lists[0]->addEvents(items);
}

void EventViewWidget::addEvent(const EventDBInfo &event)
{
    const int tab = tabOfLevel(event.alarmLevel);
    if (tab != 0)
        m_lists[tab]->addEvent(event);
    m_lists[0]->addEvent(event);
}

void EventViewWidget::updateEvent(EventDBInfo event)
{
    // An event can have a card in the total list and in a level list, so all lists are told.
    for (EventListWidget *l : m_lists)
        l->updateEvent(event);
}

void EventViewWidget::removeDeviceEvents(int deviceId, bool remove)
{
    for (EventListWidget *l : m_lists)
        l->removeDeviceEvents(deviceId, remove);
}

void EventViewWidget::showLevelTab(int level)
{
    // The number is used as the tab position, not looked up like an event's alarmLevel: 1 opens
    // tab 1, whose list holds events of level 4. Values outside 1 to 4 open the total tab.
    const int tab = level >= 1 && level < TabCount ? level : 0;
    m_tabs[tab]->click();
    // click() toggles a checkable button, so clicking the tab that is already checked would leave
    // it unchecked without this line.
    m_tabs[tab]->setChecked(true);
    m_stack->setCurrentIndex(tab);
    for (int i = 0; i < TabCount; ++i) {
        if (i != tab)
            m_tabs[i]->setChecked(false);
    }
}

int EventViewWidget::currentTab() const
{
    return m_stack->currentIndex();
}

void EventViewWidget::onChangeTabPage()
{
    for (int i = 0; i < TabCount; ++i) {
        // A direct call outside a signal has no sender, so no tab matches and the page stays.
        if (sender() == m_tabs[i])
            m_stack->setCurrentIndex(i);
    }
}

// Keeps one tab checked, the one that sent the signal. It has to run through a connection: with no
// sender the comparison fails for every tab and all would be unchecked.
void EventViewWidget::unCheckedOtrosButton()
{
    for (LayoutPushButton *t : m_tabs)
        t->setChecked(t == sender());
}
