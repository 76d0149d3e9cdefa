#include "VisitorPages.h"

#include "PageRegistry.h"

void VisitorPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
