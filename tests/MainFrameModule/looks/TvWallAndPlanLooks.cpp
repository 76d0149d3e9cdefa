#include "DesignedLooks.h"

DesignedLookRows tvWallAndPlanLooks()
{
    return {};
}
