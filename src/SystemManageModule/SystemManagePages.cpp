#include "SystemManagePages.h"

#include "PageRegistry.h"

void SystemManagePages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
