/*
 * Forwards both the lookup and the replacement of the port to the same InstalledPort
 * specialization.
 */
#include "ResourcePort.h"

#include "CCommonResourcePort.h"
#include "InstalledPort.h"

ResourcePort *ResourcePort::instance()
{
    return InstalledPort<ResourcePort, CCommonResourcePort>::get();
}

void ResourcePort::setInstance(ResourcePort *port)
{
    InstalledPort<ResourcePort, CCommonResourcePort>::set(port);
}
