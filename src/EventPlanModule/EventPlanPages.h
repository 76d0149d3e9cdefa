#ifndef EVENTPLANPAGES_H
#define EVENTPLANPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class EventPlanPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
