#include "SystemManagePages.h"

#include "PageRegistry.h"
#include "UserManagePage.h"

void SystemManagePages::registerWith(PageRegistry &pages)
{
    UserManagePage::registerWith(pages);
}
