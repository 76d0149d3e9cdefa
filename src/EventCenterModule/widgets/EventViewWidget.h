#ifndef EVENTVIEWWIDGET_H
#define EVENTVIEWWIDGET_H

#include "EventCardItem.h"
#include "EventDBInfo.h"

#include <QWidget>

class EventListWidget;
class EventStorePort;
class LayoutPushButton;
class QStackedLayout;

// The event centre's lists: tabs "Total", "Alarm", "Important", "Normal",
// "Notice" over one card list each. An event shows in "Total" and in its
// level's list.
class EventViewWidget : public QWidget
{
    Q_OBJECT
public:
    enum { TabCount = 5 };

    explicit EventViewWidget(QWidget *parent = nullptr);

    void setStore(EventStorePort *store);
    // A batch in arrival order: each list gets at most its newest 24, laid out once.
    void addEvents(const QList<EventCardItem> &items);
    void addEvent(const EventDBInfo &event);
    void updateEvent(EventDBInfo event);
    void removeDeviceEvents(int deviceId, bool remove);
    // 1 "Alarm" ... 4 "Notice", anything else "Total".
    void showLevelTab(int level);
    int currentTab() const;

    EventListWidget *list(int tab) const { return m_lists[tab]; }
    LayoutPushButton *tab(int tab) const { return m_tabs[tab]; }
    // The tab that shows events of a level (0 when only "Total" does).
    static int tabOfLevel(int level);

signals:
    void signalEventSelect(const EventDBInfo &event);
    void signalTurntoHandlePage(const EventDBInfo &event, bool showPop);

public slots:
    void onChangeTabPage();
    void unCheckedOtrosButton();
    void translateLanguage();

private:
    LayoutPushButton *m_tabs[TabCount] = {};
    EventListWidget *m_lists[TabCount] = {};
    QStackedLayout *m_stack = nullptr;
};

#endif
