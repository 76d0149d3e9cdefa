/*
 * Keeps one installed lookup as an unowned pointer, with an empty one standing in for null.
 */
#include "SubStationLookup.h"

namespace {
SubStationLookup *s_installed = nullptr;
}

SubStationLookup *SubStationLookup::instance()
{
    static SubStationLookup empty;
    return s_installed ? s_installed : &empty;
}

void SubStationLookup::install(SubStationLookup *lookup)
{
    s_installed = lookup;
}
