#include "PageModules.h"

#include "PlaybackPages.h"
#include "PtzPages.h"
#include "RealMonitorPages.h"
#include "ResourcePages.h"

void PageModules::registerAll(PageRegistry &pages)
{
    ResourcePages::registerWith(pages);
    RealMonitorPages::registerWith(pages);
    PtzPages::registerWith(pages);
    PlaybackPages::registerWith(pages);
}
