#ifndef TVWALLPAGES_H
#define TVWALLPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class TvWallPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
