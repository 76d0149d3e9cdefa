#ifndef FACEVERIFYPAGES_H
#define FACEVERIFYPAGES_H

class PageRegistry;

// What this module gives the shell: its pages and the record types its
// signals carry.
class FaceVerifyPages
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
