#include "EventCenterPages.h"

#include "PageRegistry.h"

void EventCenterPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
