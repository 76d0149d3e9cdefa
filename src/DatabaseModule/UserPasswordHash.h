#ifndef USERPASSWORDHASH_H
#define USERPASSWORDHASH_H

#include <QByteArray>
#include <QString>

// The stored form of local user passwords: PBKDF2-HMAC-SHA256 with a random
// salt per user, written as "p1$<iterations>$<salt>$<key>" (base64 without
// padding) so that it fits the 63 bytes of the user record.
class UserPasswordHash
{
public:
    enum {
        DefaultIterations = 600000,
        MinIterations = 1000,
        MaxIterations = 10000000,
        SaltBytes = 16,
        KeyBytes = 21,
        MaxStoredBytes = 63
    };

    // A fresh hash of password. iterations 0 takes the default work factor.
    static QByteArray make(const QString &password, int iterations = 0);

    // True when stored has the hashed form (whatever the password).
    static bool isHashed(const QByteArray &stored);

    // Checks password against a stored value. A stored value that is not in
    // the hashed form is an old plain password: it matches when equal, and
    // *legacy is then set so that the caller re-hashes it.
    static bool verify(const QString &password, const QByteArray &stored, bool *legacy = nullptr);

    // Compares two byte strings in time that depends only on their lengths.
    static bool equalConstantTime(const QByteArray &a, const QByteArray &b);

private:
    static bool parse(const QByteArray &stored, int *iterations, QByteArray *salt, QByteArray *key);
};

#endif
