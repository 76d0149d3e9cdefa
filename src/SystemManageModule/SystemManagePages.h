#ifndef SYSTEMMANAGEPAGES_H
#define SYSTEMMANAGEPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class SystemManagePages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
