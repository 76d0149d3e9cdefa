// What a failed login's result code means to the operator, as the device
// dialog's test login and the face-server dialog's login say it.
#pragma once

#include <QString>

class LoginResultText
{
public:
    // "Wrong Passwd", "Timeout", "Device is locked", "Join the blacklist",
    // "System busy" for the back end's codes of these (translated); empty for
    // any other code.
    static QString reason(int code);
    // The reason, or "Fail" for a code without one (translated).
    static QString failureText(int code);
};
