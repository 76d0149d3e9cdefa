#include "DesignedLooks.h"

DesignedLookRows faceLooks()
{
    return {};
}
