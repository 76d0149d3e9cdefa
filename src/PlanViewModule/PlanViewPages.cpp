#include "PlanViewPages.h"

#include "PageRegistry.h"

void PlanViewPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
