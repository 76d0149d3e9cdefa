#include "VisitorPages.h"

#include "PageRegistry.h"
#include "ProFileWidget.h"

void VisitorPages::registerWith(PageRegistry &pages)
{
    pages.addPage(PageId::Profile, [](const PageRegistry::Request &request) {
        auto *page = new ProFileWidget(request.parent);
        PageRegistry::Built built;
        built.widget = page;  // the page carries its contract
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
}
