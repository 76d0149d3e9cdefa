#include "DesignedLooks.h"

DesignedLookRows resourceLooks()
{
    return {};
}
