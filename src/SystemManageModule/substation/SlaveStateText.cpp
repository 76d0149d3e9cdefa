/*
 * Turns a login state or result code into the text the operator reads. Both functions are plain
 * switches that keep nothing, so the wording is looked up at each call and follows the language
 * loaded at that moment. They use separate translation contexts, so the two sets of texts are
 * translated independently.
 */
#include "SlaveStateText.h"

#include "LogicMdlCodes.h"

#include <QCoreApplication>

QString SlaveStateText::tableText(int state)
{
    switch (state) {
    case LoginResult::Online: return QCoreApplication::translate("SlaveTable", "OnLine");
    case LoginResult::WrongPassword: return QCoreApplication::translate("SlaveTable", "Offline/Wrong passwd");
    case LoginResult::Timeout:
    case LoginResult::NoAnswer: return QCoreApplication::translate("SlaveTable", "Offline/Timeout");
    case LoginResult::Locked: return QCoreApplication::translate("SlaveTable", "Offline/Device is locked");
    case LoginResult::BlackListed: return QCoreApplication::translate("SlaveTable", "Offline/Join the blacklist");
    case LoginResult::SystemBusy: return QCoreApplication::translate("SlaveTable", "Offline/System busy");
    default: return QCoreApplication::translate("SlaveTable", "OffLine");
    }
}

// Timeout and NoAnswer share one text. Online has no case of its own and would read "Offline", so
// call this only once a login has failed.
QString SlaveStateText::failureText(int result)
{
    switch (result) {
    case LoginResult::WrongPassword: return QCoreApplication::translate("SlaveInfo", "Wrong passwd");
    case LoginResult::Timeout:
    case LoginResult::NoAnswer: return QCoreApplication::translate("SlaveInfo", "Timeout");
    case LoginResult::Locked: return QCoreApplication::translate("SlaveInfo", "Device is locked");
    case LoginResult::BlackListed: return QCoreApplication::translate("SlaveInfo", "Join the blacklist");
    case LoginResult::SystemBusy: return QCoreApplication::translate("SlaveInfo", "System busy");
    default: return QCoreApplication::translate("SlaveInfo", "Offline");
    }
}
