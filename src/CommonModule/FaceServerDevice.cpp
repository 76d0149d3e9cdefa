/*
 * Builds the fixed-size channel record for a face server from a managed device and reads its UTF-8
 * texts back.
 */
#include "FaceServerDevice.h"

#include "Utf8Text.h"

#include <cstring>

FaceServerDevice::FaceServerDevice()
{
    // Clears the reserved bytes too; this works only while the members stay plain numbers and
    // character arrays.
    std::memset(static_cast<void *>(this), 0, sizeof *this);
}

FaceServerDevice FaceServerDevice::fromDevice(const DeviceDBInfo &device, int channel)
{
    FaceServerDevice d;
    Utf8Text::copy(d.address, device.ip);
    d.port = device.port;
    d.channel = channel;
    Utf8Text::copy(d.user, device.user);
    Utf8Text::copy(d.password, device.passwd);
    d.maker = device.manufactory;
    return d;
}

QString FaceServerDevice::codeText() const
{
    return Utf8Text::read(code);
}

QString FaceServerDevice::addressText() const
{
    return Utf8Text::read(address);
}
