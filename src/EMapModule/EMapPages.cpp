#include "EMapPages.h"

#include "PageRegistry.h"

void EMapPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
