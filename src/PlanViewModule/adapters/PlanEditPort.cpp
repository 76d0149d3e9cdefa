/*
 * Leaves the choice of port to InstalledPort, with CCommonPlanEditPort named as the default
 * implementation.
 */
#include "PlanEditPort.h"

#include "CCommonPlanEditPort.h"
#include "InstalledPort.h"

PlanEditPort::~PlanEditPort() = default;

PlanEditPort *PlanEditPort::instance()
{
    return InstalledPort<PlanEditPort, CCommonPlanEditPort>::get();
}

void PlanEditPort::setInstance(PlanEditPort *port)
{
    InstalledPort<PlanEditPort, CCommonPlanEditPort>::set(port);
}
