/*
 * Creates one set of flags on first use and shares it.
 */
#include "PlanEditingFlags.h"

const std::shared_ptr<PlanEditingFlags> &PlanEditingFlags::shared()
{
    static const std::shared_ptr<PlanEditingFlags> flags = std::make_shared<PlanEditingFlags>();
    return flags;
}
