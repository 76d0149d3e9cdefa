/*
 * Decides by text alone, with no name lookup, whether an address is a dotted IPv4 number or a host
 * name. The last label picks the rule, so the two forms never overlap.
 */
#include "DeviceAddress.h"

#include <QStringList>

namespace {

bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool isLabel(const QString &label)
{
    if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-'))
        || label.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : label) {
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!letter && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace

bool DeviceAddress::isValid(const QString &address)
{
    // Splitting always gives at least one label, even for an empty address, so last() has an
    // element to read.
    const QStringList labels = address.split(QLatin1Char('.'));
    // A numeric last label makes it a number address, never a name.
    if (isDigits(labels.last()))
        return isIpv4(address);
    return isHostName(address);
}

bool DeviceAddress::isIpv4(const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        // The length is tested first, so toInt() sees at most three digits and cannot overflow.
        // Leading zeros pass: "010" counts as 10.
        if (p.size() > 3 || !isDigits(p) || p.toInt() > 255)
            return false;
    }
    return true;
}

bool DeviceAddress::isHostName(const QString &address)
{
    if (address.isEmpty() || address.size() > 253)
        return false;
    const QStringList labels = address.split(QLatin1Char('.'));
    // Empty labels fail, so "a..b" and a name with a closing dot are refused.
    for (const QString &l : labels) {
        if (!isLabel(l))
            return false;
    }
    return !isDigits(labels.last());
}
