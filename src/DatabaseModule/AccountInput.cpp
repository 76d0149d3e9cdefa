/*
 * Checks the name and password typed for an account against limits counted in UTF-8 bytes.
 */
#include "AccountInput.h"

#include "Utf8Text.h"

QByteArray AccountInput::cutName(const QString &name)
{
    return Utf8Text::cut(name.toUtf8(), NameBytes);
}

bool AccountInput::passwordFits(const QString &password)
{
    // Bytes, not characters: 32 letters of two bytes each make 64 and are refused, though 63 plain
    // ASCII letters fit.
    return password.toUtf8().size() <= PasswordBytes;
}

AccountInput::Check AccountInput::checkNewAccount(const QString &name, const QString &password,
                                                  const QString &confirm)
{
    if (name.isEmpty())
        return NameEmpty;
    if (password.isEmpty())
        return PasswordEmpty;
    if (password != confirm)
        return PasswordMismatch;
    if (!passwordFits(password))
        return PasswordTooLong;
    return Ok;
}
