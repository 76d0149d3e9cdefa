#ifndef REALMONITORPAGES_H
#define REALMONITORPAGES_H

class PageRegistry;

// The four live monitor pages, the video panel other pages embed, the live view's bridge to the back end while
// a user is logged in, and the live records' meta-types.
class RealMonitorPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
