/*
 * Passes access to the shared port on to InstalledPort, with CCommonPtzPort as its bridge type.
 */
#include "PtzPort.h"

#include "CCommonPtzPort.h"
#include "InstalledPort.h"

PtzPort *PtzPort::instance()
{
    return InstalledPort<PtzPort, CCommonPtzPort>::get();
}

void PtzPort::setInstance(PtzPort *port)
{
    InstalledPort<PtzPort, CCommonPtzPort>::set(port);
}
