#include "TvWallPages.h"

#include "PageRegistry.h"

void TvWallPages::registerWith(PageRegistry &pages)
{
    (void)pages;
}
