#pragma once

#include <QString>

// The account put on devices added from the network search. It is an
// installation setting in config.ini; the password is kept sealed there and
// has no built-in value.
class DiscoveryAccount
{
public:
    static QString user();      // "admin" when not set
    static QString password();  // empty when not set or when it does not open
    // False (nothing written) when the password cannot be sealed.
    static bool store(const QString &user, const QString &password);

    static const char *userKey() { return "device/discoveryuser"; }
    static const char *passwordKey() { return "device/discoverypassword"; }
};
