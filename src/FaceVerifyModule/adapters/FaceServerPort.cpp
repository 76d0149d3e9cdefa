/*
 * Routes lookup and replacement of the shared port through InstalledPort, with
 * CCommonFaceServerPort named as the default implementation.
 */
#include "FaceServerPort.h"

#include "CCommonFaceServerPort.h"
#include "InstalledPort.h"

FaceServerPort::~FaceServerPort() = default;

FaceServerPort *FaceServerPort::instance()
{
    return InstalledPort<FaceServerPort, CCommonFaceServerPort>::get();
}

void FaceServerPort::setInstance(FaceServerPort *port)
{
    InstalledPort<FaceServerPort, CCommonFaceServerPort>::set(port);
}
