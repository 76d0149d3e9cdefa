#ifndef EVENTCENTERPAGES_H
#define EVENTCENTERPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class EventCenterPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
