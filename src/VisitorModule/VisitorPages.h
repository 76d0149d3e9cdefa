#ifndef VISITORPAGES_H
#define VISITORPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class VisitorPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
