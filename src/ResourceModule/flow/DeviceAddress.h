#pragma once

#include <QString>

// The address a device is logged in to: a dotted IPv4 address or a host
// name. A name whose last label is a number is taken as an IPv4 address,
// so "999.1.1" is neither.
class DeviceAddress
{
public:
    static bool isValid(const QString &address);
    static bool isIpv4(const QString &address);
    static bool isHostName(const QString &address);
};
