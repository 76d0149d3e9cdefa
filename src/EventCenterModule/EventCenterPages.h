#ifndef EVENTCENTERPAGES_H
#define EVENTCENTERPAGES_H

#include <functional>

class EventDBInfo;
class PageRegistry;
class PlanAlarmPopup;

// What this module gives the shell: its pages, the alarm pop-up the event
// plans show, what tells the pages of handled alarms, and the record types
// its signals carry.
class EventCenterPages
{
public:
    static void registerWith(PageRegistry &pages);
    static void registerMetaTypes();
    // The pop-up that plays a fired plan's linked channels; registerWith
    // offers it to the event plans.
    static std::function<PlanAlarmPopup *()> popupFactory();
    // A stored alarm changed (raised: its level went up): the registered
    // change feed tells the pages and moves the level counters.
    static void announceEventChange(const EventDBInfo &record, bool raised);
    // The pop-up video dialog's live and alarm-recording pages are this
    // module's alarm panes while a user is logged in.
    static void installVideoPanes();
    static void removeVideoPanes();
};

#endif
