#ifndef RESOURCEPAGES_H
#define RESOURCEPAGES_H

class PageRegistry;

// The pages of the resource module, as the shell builds them.
class ResourcePages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
