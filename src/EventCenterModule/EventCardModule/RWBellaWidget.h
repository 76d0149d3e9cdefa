/*
 * Gives an owner one widget for a scrolling list of event cards, hiding the scroll area and the
 * panel behind it. Calls go to the panel, and selections and requests to handle an event come back
 * as signals.
 */
#ifndef RWBELLAWIDGET_H
#define RWBELLAWIDGET_H

#include "EventCardItem.h"
#include "EventDBInfo.h"

#include <QWidget>

class EventStorePort;
class RWBellaPrivate;
class RWScrollArea;

// An event card list in its scroll area; what its owner calls.
class RWBellaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RWBellaWidget(QWidget *parent = nullptr);

    void setStore(EventStorePort *store);
    void addWidgetInfo(const EventDBInfo &event);
    void addWidgetInfos(const QList<EventCardItem> &items);
    void removeWidgetInfo(const EventDBInfo &event);
    bool containsWidgetInfo(const EventDBInfo &event) const;
    void updateWidgetInfo(const EventDBInfo &event);
    void setEventLevel(int level);
    void removeDeviceCards(int deviceId, bool remove);
    QSize sizeHint() const override { return QSize(400, 400); }

    // Set in the constructor and owned through the scroll area, so the pointer is valid only as
    // long as this widget.
    RWBellaPrivate *panel() const { return m_panel; }

signals:
    void signalEventSelect(const EventDBInfo &event);
    void signalTurntoHandlePage(const EventDBInfo &event, bool showPop);

private:
    RWScrollArea *m_scroll = nullptr;
    RWBellaPrivate *m_panel = nullptr;
};

#endif
