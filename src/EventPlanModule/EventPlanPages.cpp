#include "EventPlanPages.h"

#include "PageRegistry.h"

void EventPlanPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
