#ifndef SYSTEMSETUPPAGES_H
#define SYSTEMSETUPPAGES_H

#include <QStringList>

#include <functional>

class PageRegistry;

// The system set-up and version pages.
class SystemSetupPages
{
public:
    using LanguageNames = std::function<QStringList()>;

    // languages gives the names of the language list when the set-up page
    // is built; without it the language combo stays empty.
    static void registerWith(PageRegistry &pages, LanguageNames languages);
};

#endif
