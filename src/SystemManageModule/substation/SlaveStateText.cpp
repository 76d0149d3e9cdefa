#include "SlaveStateText.h"

#include "LogicMdlCodes.h"

#include <QCoreApplication>

QString SlaveStateText::tableText(int state)
{
    const char *const context = "SlaveTable";
    switch (state) {
    case LoginResult::Online: return QCoreApplication::translate(context, "OnLine");
    case LoginResult::WrongPassword: return QCoreApplication::translate(context, "Offline/Wrong passwd");
    case LoginResult::Timeout:
    case LoginResult::NoAnswer: return QCoreApplication::translate(context, "Offline/Timeout");
    case LoginResult::Locked: return QCoreApplication::translate(context, "Offline/Device is locked");
    case LoginResult::BlackListed: return QCoreApplication::translate(context, "Offline/Join the blacklist");
    case LoginResult::SystemBusy: return QCoreApplication::translate(context, "Offline/System busy");
    default: return QCoreApplication::translate(context, "OffLine");
    }
}

QString SlaveStateText::failureText(int result)
{
    const char *const context = "SlaveInfo";
    switch (result) {
    case LoginResult::WrongPassword: return QCoreApplication::translate(context, "Wrong passwd");
    case LoginResult::Timeout:
    case LoginResult::NoAnswer: return QCoreApplication::translate(context, "Timeout");
    case LoginResult::Locked: return QCoreApplication::translate(context, "Device is locked");
    case LoginResult::BlackListed: return QCoreApplication::translate(context, "Join the blacklist");
    case LoginResult::SystemBusy: return QCoreApplication::translate(context, "System busy");
    default: return QCoreApplication::translate(context, "Offline");
    }
}
