#ifndef PAGEMODULES_H
#define PAGEMODULES_H

class PageRegistry;

// The page modules built into the client. A new page module adds its one
// registration line here (and its library to this module's links).
class PageModules
{
public:
    static void registerAll(PageRegistry &pages);
};

#endif
