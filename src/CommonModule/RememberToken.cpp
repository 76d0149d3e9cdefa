/*
 * Remembers a login as a pair of files: issue() writes a random token and a hash binding it to
 * name and password hash, and verify() recomputes that hash from the token file and compares it
 * with the second file. The object keeps just the folder, so each check reads the disk afresh and
 * revoke() takes effect at once. A token without its hash proves nothing, which is why the pair is
 * written and removed together.
 */
#include "RememberToken.h"

#include "OwnerFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

namespace {

// Becomes 64 hex characters in the file, the length verify() insists on. It must stay a multiple
// of 4, because issue() fills the bytes as 32-bit words.
const int kTokenBytes = 32;

QByteArray readSmall(const QString &path)
{
    // Only a token we wrote counts: owner-only and of the expected size.
    if (OwnerFile::mode(path) != 0600)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(256).trimmed();
}

} // namespace

RememberToken::RememberToken(const QDir &dir) : m_dir(dir) {}

QString RememberToken::tokenPath() const
{
    return m_dir.filePath(QStringLiteral("loginconfig.token"));
}

QString RememberToken::verifierPath() const
{
    return m_dir.filePath(QStringLiteral("loginconfig.verify"));
}

QByteArray RememberToken::verifier(const QByteArray &token, const QString &name, const QByteArray &storedHash)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(token);
    // The line feed marks where a field ends; without it "ab" followed by "c" would hash the same
    // as "a" followed by "bc".
    h.addData("\n", 1);
    h.addData(name.toUtf8());
    h.addData("\n", 1);
    h.addData(storedHash);
    return h.result().toHex();
}

bool RememberToken::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are collected over the full length instead of returning at the first one, so the
    // time taken does not tell how many leading bytes match.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool RememberToken::issue(const QString &name, const QByteArray &storedHash)
{
    revoke();
    QByteArray raw(kTokenBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(raw.data()),
                                         reinterpret_cast<quint32 *>(raw.data() + raw.size()));
    const QByteArray token = raw.toHex();
    if (!OwnerFile::replace(tokenPath(), token)
        || !OwnerFile::replace(verifierPath(), verifier(token, name, storedHash))) {
        // Half a pair would make exists() true while verify() fails.
        revoke();
        return false;
    }
    return true;
}

bool RememberToken::verify(const QString &name, const QByteArray &storedHash) const
{
    if (name.isEmpty() || storedHash.isEmpty())
        return false;
    const QByteArray token = readSmall(tokenPath());
    const QByteArray expected = readSmall(verifierPath());
    if (token.size() != 2 * kTokenBytes || expected.isEmpty())
        return false;
    return constantTimeEquals(verifier(token, name, storedHash), expected);
}

bool RememberToken::exists() const
{
    return QFile::exists(tokenPath());
}

void RememberToken::revoke()
{
    QFile::remove(tokenPath());
    QFile::remove(verifierPath());
}
