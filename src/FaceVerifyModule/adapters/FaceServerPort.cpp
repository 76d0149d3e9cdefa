#include "FaceServerPort.h"

#include "CCommonFaceServerPort.h"

#include <QPointer>

namespace {
QPointer<FaceServerPort> g_installed;
} // namespace

FaceServerPort::~FaceServerPort() = default;

FaceServerPort *FaceServerPort::instance()
{
    if (g_installed)
        return g_installed.data();
    static FaceServerPort *fallback = new CCommonFaceServerPort;  // lives as long as the process
    return fallback;
}

void FaceServerPort::setInstance(FaceServerPort *port)
{
    g_installed = port;
}
