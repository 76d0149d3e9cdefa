#include "DesignedLooks.h"

DesignedLookRows eventLooks()
{
    return {};
}
