/*
 * Registers a factory that builds the user-management page on request. Each page gets its own
 * store and session objects, while the database behind them is shared.
 */
#include "UserManagePage.h"

#include "CCommonAccountSession.h"
#include "PageRegistry.h"
#include "SqlAccountStore.h"
#include "SqlLogDatabase.h"
#include "UserManagerTabWidget.h"

void UserManagePage::registerWith(PageRegistry &pages)
{
    pages.addPage(PageId::UserManage, [](const PageRegistry::Request &request) {
        auto *page = new UserManagerTabWidget(request.parent, request.alarmBar,
                                              std::make_shared<SqlAccountStore>(SqlLogDatabase::instance()),
                                              std::make_shared<CCommonAccountSession>());
        PageRegistry::Built built;
        built.widget = page;
        // Holds a plain pointer, so it may be called only while the page lives.
        built.retranslate = [page] { page->translateLanguage(); };
        return built;
    });
}
