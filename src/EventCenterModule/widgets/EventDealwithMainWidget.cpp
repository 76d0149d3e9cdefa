/*
 * Puts a stack of two lists beside a conditions pane and routes the pane's signals to them. The
 * pane's tab number doubles as the stack's page number: 0 is the event list, 1 the log list, so
 * the order in which the pages are added must match the tabs. A search goes to the list of the
 * current tab; an event handed over from elsewhere goes straight to the event list.
 */
#include "EventDealwithMainWidget.h"

#include "DeviceTree.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "PanelWidth.h"
#include "RightEventTypeWidget.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kDeviceChannelsTree = 3;
// The conditions pane's width, wider only where its fields need more.
constexpr int ConditionsWidth = 200;

} // namespace

EventDealwithMainWidget::EventDealwithMainWidget(QWidget *parent)
    : DetachableFrame(parent, QStringLiteral(":/toolWidget/yuan-eventpro"), 110)
{
    setTitleText(tr("Event Processing"));
    setMinimumSize(352, 288);
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(3, 3, 3, 3);
    m_splitter = new QSplitter(Qt::Horizontal, content);
    m_splitter->setHandleWidth(6);
    m_lists = new QStackedWidget(m_splitter);
    m_eventList = new LeftEventListWidget(m_lists);
    m_logList = new LeftLogListWidget(m_lists);
    m_lists->addWidget(m_eventList);
    m_lists->addWidget(m_logList);
    m_conditions = new RightEventTypeWidget(m_splitter);
    PanelWidth::keep(m_conditions, ConditionsWidth);
    m_splitter->addWidget(m_lists);
    m_splitter->addWidget(m_conditions);
    // Index 0 is the stack, so the lists take the extra width when the window grows.
    m_splitter->setStretchFactor(0, 1);
    layout->addWidget(m_splitter);
    setContent(content);
    setPainting(Painting::framed());

    connect(m_conditions, &RightEventTypeWidget::currentChanged, this, &EventDealwithMainWidget::onSlotChangedIndex);
    connect(m_conditions, &RightEventTypeWidget::goSearchLog, this, &EventDealwithMainWidget::onSlotGotoSearch);
}

int EventDealwithMainWidget::shownList() const
{
    return m_lists->currentIndex();
}

void EventDealwithMainWidget::refreshEventList()
{
    if (m_eventList->mode() != LeftEventListWidget::Search)
        m_eventList->TopFixedMarkedAlarm();
}

void EventDealwithMainWidget::resetView()
{
    m_eventList->resetList();
    m_logList->clearLogs();
    m_conditions->deviceTree()->setTreeType(kDeviceChannelsTree);
    m_conditions->setCurrentTab(0);
}

void EventDealwithMainWidget::onSlotChangedIndex(int index)
{
    m_lists->setCurrentIndex(index);
}

void EventDealwithMainWidget::onSlotGotoSearch(SearchEventInfo &condition)
{
    const int tab = m_conditions->currentTab();
    // Another tab number starts no search, and QStackedWidget ignores an index that has no page.
    if (tab == 0)
        m_eventList->onClickedSearchLog(condition);
    else if (tab == 1)
        m_logList->searchLogs(condition);
    m_lists->setCurrentIndex(tab);
}

// Looks the event up by id first, so one already listed does not get a second row. An existing row
// is refreshed too, as it may show older values; opening then takes the same path as a double
// click.
void EventDealwithMainWidget::openEventForHandling(const EventDBInfo &event, bool open)
{
    int row = m_eventList->rowOfEvent(event.id);
    if (row < 0)
        row = m_eventList->appendHandedOver(event);
    m_eventList->refreshRow(row, event);
    m_eventList->selectRow(row);
    if (open)
        m_eventList->onDoubleClickedTableItem(row, 0);
}
