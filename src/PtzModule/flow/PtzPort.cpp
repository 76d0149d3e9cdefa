#include "PtzPort.h"

#include "CCommonPtzPort.h"

namespace {

PtzPort *g_port = nullptr;

}  // namespace

PtzPort *PtzPort::instance()
{
    static CCommonPtzPort bridgePort;
    return g_port ? g_port : &bridgePort;
}

void PtzPort::setInstance(PtzPort *port)
{
    g_port = port;
}
