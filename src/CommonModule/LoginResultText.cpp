/*
 * Maps login result codes to translated operator texts; failureText() builds on reason() and fills
 * its empty answer with "Fail".
 */
#include "LoginResultText.h"

#include "LogicMdlCodes.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LoginResultText", text);
}

} // namespace

QString LoginResultText::reason(int code)
{
    switch (code) {
    case LoginResult::WrongPassword: return tr("Wrong Passwd");
    case LoginResult::Timeout:
    // The back end's own time-out (-9930) reads the same to the operator as the device's -9997.
    case LoginResult::NoAnswer: return tr("Timeout");
    case LoginResult::Locked: return tr("Device is locked");
    case LoginResult::BlackListed: return tr("Join the blacklist");
    case LoginResult::SystemBusy: return tr("System busy");
    default: return QString();
    }
}

QString LoginResultText::failureText(int code)
{
    const QString known = reason(code);
    return known.isEmpty() ? tr("Fail") : known;
}
