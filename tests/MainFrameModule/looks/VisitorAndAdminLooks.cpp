#include "DesignedLooks.h"

DesignedLookRows visitorAndAdminLooks()
{
    return {};
}
