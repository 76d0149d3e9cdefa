/*
 * Registers two page factories. Each lambda builds its widget when it is called with a request,
 * and returns it together with the callback that translates it again.
 */
#include "VisitorPages.h"

#include "PageRegistry.h"
#include "ProFileWidget.h"
#include "VisitorSystemWidget.h"

void VisitorPages::registerWith(PageRegistry &pages)
{
    pages.addPage(PageId::Profile, [](const PageRegistry::Request &request) {
        auto *page = new ProFileWidget(request.parent);
        PageRegistry::Built built;
        built.widget = page;  // the page carries its contract
        // The callback holds a plain pointer, so it must not be called once the page is deleted.
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
    pages.addPage(PageId::VistorSys, [](const PageRegistry::Request &request) {
        auto *desk = new VisitorSystemWidget(request.parent, request.alarmBar);
        PageRegistry::Built built;
        built.widget = desk;  // the desk carries its contract
        built.retranslate = [desk] { desk->translateLanguage(); };
        return built;
    });
}
