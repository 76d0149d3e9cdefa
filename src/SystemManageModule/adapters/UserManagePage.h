#ifndef USERMANAGEPAGE_H
#define USERMANAGEPAGE_H

class PageRegistry;

// The user-management page over the program's user store and session.
class UserManagePage
{
public:
    static void registerWith(PageRegistry &pages);
};

#endif
