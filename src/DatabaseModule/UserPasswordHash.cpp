/*
 * Turns passwords into salted hash texts and checks typed passwords against them. make joins tag,
 * iteration count, salt and key with '$'; parse is the strict inverse that isHashed and verify
 * share. verify derives again with the stored salt and count, so hashes made with other work
 * factors still match.
 */
#include "UserPasswordHash.h"

#include "Pbkdf2Sha256.h"

#include <QCryptographicHash>
#include <QList>

#include <sodium.h>

namespace {

const char Tag[] = "p1";
const QByteArray::Base64Options B64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return Pbkdf2Sha256::derive(password.toUtf8(), salt, iterations, UserPasswordHash::KeyBytes);
}

bool sodiumReady()
{
    // sodium_init returns 1 when already initialised and -1 on failure, hence >= 0. The static
    // keeps the first result, so a failure is not retried.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

QByteArray UserPasswordHash::make(const QString &password, int iterations)
{
    if (iterations <= 0)
        iterations = DefaultIterations;
    // Keeps the count within the range parse accepts; 500 becomes 1000. A negative count has
    // already become the default.
    iterations = qBound(int(MinIterations), iterations, int(MaxIterations));
    if (!sodiumReady())
        return QByteArray();
    QByteArray salt(SaltBytes, '\0');
    randombytes_buf(salt.data(), size_t(salt.size()));
    const QByteArray key = derive(password, salt, iterations);
    if (key.isEmpty())
        return QByteArray();
    const QByteArray out = QByteArray(Tag) + '$' + QByteArray::number(iterations) + '$'
        + salt.toBase64(B64) + '$' + key.toBase64(B64);
    // The longest case fits exactly: tag 2, count 8 digits, salt 22 and key 28 characters, plus
    // three '$' make 63.
    Q_ASSERT(out.size() <= MaxStoredBytes);
    return out;
}

bool UserPasswordHash::parse(const QByteArray &stored, int *iterations, QByteArray *salt, QByteArray *key)
{
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4 || parts.at(0) != Tag)
        return false;
    bool ok = false;
    const int n = parts.at(1).toInt(&ok);
    // toInt reads "01000" as 1000, so a leading zero needs its own test.
    if (!ok || n < MinIterations || n > MaxIterations || parts.at(1).startsWith('0'))
        return false;
    const QByteArray s = QByteArray::fromBase64(parts.at(2), B64);
    const QByteArray k = QByteArray::fromBase64(parts.at(3), B64);
    // fromBase64 skips characters outside its alphabet by default; encoding again and comparing
    // rejects such altered texts.
    if (s.size() != SaltBytes || k.size() != KeyBytes || s.toBase64(B64) != parts.at(2)
        || k.toBase64(B64) != parts.at(3))
        return false;
    *iterations = n;
    *salt = s;
    *key = k;
    return true;
}

bool UserPasswordHash::isHashed(const QByteArray &stored)
{
    int n = 0;
    QByteArray s, k;
    return parse(stored, &n, &s, &k);
}

bool UserPasswordHash::verify(const QString &password, const QByteArray &stored, bool *legacy)
{
    if (legacy)
        *legacy = false;
    int iterations = 0;
    QByteArray salt, key;
    if (parse(stored, &iterations, &salt, &key)) {
        const QByteArray derived = derive(password, salt, iterations);
        // An empty key means the derivation failed, which counts as no match. A value in hashed
        // form is never compared as plain text.
        return !derived.isEmpty() && equalConstantTime(derived, key);
    }
    // An old file holds the typed password itself; an empty value never matches.
    if (stored.isEmpty())
        return false;
    const bool match = equalConstantTime(password.toUtf8(), stored);
    if (legacy)
        *legacy = match;
    return match;
}

bool UserPasswordHash::equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (!sodiumReady())
        return false;
    // Compare fixed-size digests so that the work does not depend on where the
    // texts first differ, nor leak the stored value's length through early exits.
    const QByteArray da = QCryptographicHash::hash(a, QCryptographicHash::Sha256);
    const QByteArray db = QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    // Both digests are 32 bytes, as sodium_memcmp needs equal lengths.
    return sodium_memcmp(da.constData(), db.constData(), size_t(da.size())) == 0 && a.size() == b.size();
}
