#include "PtzPort.h"

#include "CCommonPtzPort.h"

namespace {

PtzPort *g_port = nullptr;

}  // namespace

PtzPort *PtzPort::instance()
{
    static CCommonPtzPort *bridgePort = new CCommonPtzPort;  // lives as long as the process
    return g_port ? g_port : bridgePort;
}

void PtzPort::setInstance(PtzPort *port)
{
    g_port = port;
}
