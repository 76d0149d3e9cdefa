#include "ResourcePort.h"

#include "CCommonResourcePort.h"

namespace {

ResourcePort *g_port = nullptr;

}  // namespace

ResourcePort *ResourcePort::instance()
{
    static CCommonResourcePort *bridgePort = new CCommonResourcePort;  // lives as long as the process
    return g_port ? g_port : bridgePort;
}

void ResourcePort::setInstance(ResourcePort *port)
{
    g_port = port;
}
