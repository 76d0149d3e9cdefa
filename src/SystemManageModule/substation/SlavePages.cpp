/*
 * Registers the sub-station page's builder and record types; a page is built per request, over the
 * one shared manager.
 */
#include "SlavePages.h"

#include "PageRegistry.h"
#include "SlaveDBInfo.h"
#include "SlaveManage.h"
#include "SlaveUi.h"
#include "SlaveUserDBInfo.h"

#include <QMetaType>

void SlavePages::registerWith(PageRegistry &pages)
{
    // Registered by name so that queued signals can carry these records.
    qRegisterMetaType<SlaveDBInfo>("SlaveDBInfo");
    qRegisterMetaType<SlaveUserDBInfo>("SlaveUserDBInfo");
    pages.addPage(PageId::SlaveManage, [](const PageRegistry::Request &request) {
        SlaveManage *manager = SlaveManage::instance();
        // The bridge of this login session brings the answers.
        manager->connectBridge();
        auto *page = new SlaveUi(manager, request.parent);
        PageRegistry::Built built;
        built.widget = page;   // the page carries its contract
        // Holds the bare page pointer, so call it only while the page lives.
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
}
