#ifndef REMEMBERTOKEN_H
#define REMEMBERTOKEN_H

#include <QByteArray>
#include <QDir>
#include <QString>

// What lets "Keep Password" and "Auto Login" work without keeping the
// password: a random token in an owner-only file, and beside it, owner-only
// too, a hash of the token bound to the user's name and the user store's
// password hash. A login by remembered token checks both; a forged
// "loginconfig.txt" has no token, and a changed password changes the store's
// hash, so an old token no longer matches. Logout removes both files.
class RememberToken
{
public:
    explicit RememberToken(const QDir &dir = QDir::current());

    QString tokenPath() const;
    QString verifierPath() const;

    // Makes a new token for name; storedHash is the user's password hash as
    // the user store keeps it.
    bool issue(const QString &name, const QByteArray &storedHash);
    // True when the files hold a token issued for name and storedHash.
    bool verify(const QString &name, const QByteArray &storedHash) const;
    bool exists() const;
    void revoke();

    static QByteArray verifier(const QByteArray &token, const QString &name, const QByteArray &storedHash);
    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

private:
    QDir m_dir;
};

#endif
