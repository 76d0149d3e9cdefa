/*
 * Looks up the translated status text for a login state. -9997 and -9930 share the time-out text,
 * and a number without its own case, 0 included, reads as plain Offline.
 */
#include "DeviceStateText.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("DeviceStateText", text);
}
}

QString DeviceStateText::statusText(int loginState)
{
    switch (loginState) {
    case 1: return tr("Online");
    case -9998: return tr("Offline/Wrong Passwd");
    case -9997:
    case -9930: return tr("Offline/Timeout");
    case -9996: return tr("Offline/Device is locked");
    case -9995: return tr("Offline/Join the blacklist");
    case -9994: return tr("Offline/System Busy");
    default: return tr("Offline");
    }
}
