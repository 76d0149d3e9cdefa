#ifndef ACCOUNTINPUT_H
#define ACCOUNTINPUT_H

#include <QByteArray>
#include <QString>

// The byte bounds of the user record: a name of at most 31 bytes of UTF-8 is
// cut at a character boundary; a password longer than 63 bytes is refused,
// never cut (a cut password would log in with a prefix of what was typed).
class AccountInput
{
public:
    static constexpr int NameBytes = 31;
    static constexpr int PasswordBytes = 63;

    enum Check { Ok, NameEmpty, PasswordEmpty, PasswordMismatch, PasswordTooLong };

    static QByteArray cutName(const QString &name);
    static bool passwordFits(const QString &password);
    // The first-run checks, in their order.
    static Check checkNewAccount(const QString &name, const QString &password, const QString &confirm);
};

#endif
