#include "PlanEditPort.h"

#include "CCommonPlanEditPort.h"

#include <QPointer>

namespace {
QPointer<PlanEditPort> g_installed;
} // namespace

PlanEditPort::~PlanEditPort() = default;

PlanEditPort *PlanEditPort::instance()
{
    if (g_installed)
        return g_installed.data();
    static PlanEditPort *fallback = new CCommonPlanEditPort;  // lives as long as the process
    return fallback;
}

void PlanEditPort::setInstance(PlanEditPort *port)
{
    g_installed = port;
}
