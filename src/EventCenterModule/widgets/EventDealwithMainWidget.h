#ifndef EVENTDEALWITHMAINWIDGET_H
#define EVENTDEALWITHMAINWIDGET_H

#include "DetachableFrame.h"
#include "EventHandlingPage.h"
#include "SearchEventInfo.h"

class LeftEventListWidget;
class LeftLogListWidget;
class QSplitter;
class QStackedWidget;
class RightEventTypeWidget;

// The event-processing window: stored alarms and system logs searched page
// by page on the left, the search conditions on the right; single alarms
// are opened for handling. Embedded in the main window or on its own.
class EventDealwithMainWidget : public DetachableFrame, public EventHandlingPage
{
    Q_OBJECT
public:
    explicit EventDealwithMainWidget(QWidget *parent = nullptr);

    // Unless the alarm list shows search results, its pinned marked alarms again.
    void refreshEventList();
    // Both lists emptied, the conditions pane back on its first tab.
    void resetView();
    void openEventForHandling(const EventDBInfo &event, bool open) override;

    void pageShown() override { refreshEventList(); }
    void pageClosing() override { resetView(); }

    LeftEventListWidget *eventList() const { return m_eventList; }
    LeftLogListWidget *logList() const { return m_logList; }
    RightEventTypeWidget *conditions() const { return m_conditions; }
    int shownList() const;

public slots:
    void onSlotChangedIndex(int index);
    void onSlotGotoSearch(SearchEventInfo &condition);

private:
    QSplitter *m_splitter = nullptr;
    QStackedWidget *m_lists = nullptr;
    LeftEventListWidget *m_eventList = nullptr;
    LeftLogListWidget *m_logList = nullptr;
    RightEventTypeWidget *m_conditions = nullptr;
};

#endif
