#ifndef PLANVIEWPAGES_H
#define PLANVIEWPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class PlanViewPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
