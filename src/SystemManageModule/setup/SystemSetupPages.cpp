/*
 * Hands the registry one builder per page, each returning the new widget together with the call
 * that retranslates it.
 */
#include "SystemSetupPages.h"

#include "PageRegistry.h"
#include "SystemSetupTabWidget.h"
#include "VersionWidget.h"

void SystemSetupPages::registerWith(PageRegistry &pages, LanguageNames languages)
{
    // The name source is captured by copy because the builder outlives this call.
    pages.addPage(PageId::BasicManage, [languages](const PageRegistry::Request &request) {
        auto *page = new SystemSetupTabWidget(languages ? languages() : QStringList(), request.parent);
        PageRegistry::Built built;
        built.widget = page;
        // Holds a plain pointer, so it must not be called once the page is deleted.
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
    pages.addPage(PageId::VersionManage, [](const PageRegistry::Request &request) {
        auto *page = new VersionWidget(request.parent);
        PageRegistry::Built built;
        built.widget = page;
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
}
