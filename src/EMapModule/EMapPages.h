#ifndef EMAPPAGES_H
#define EMAPPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class EMapPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
