/*
 * Turns texts into tagged, authenticated ciphertext and back with libsodium, either under a
 * caller's key or under one key per installation kept in a file. seal and open fetch the
 * installation key and pass it to sealWith and openWith, which do the cryptography. Loaded keys
 * are shared by all threads through a cache behind one mutex. Empty text when sealing, and
 * untagged text when opening, return before a key is asked for.
 */
#include "SecretSeal.h"

#include "OwnerOnlyFile.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sodium.h>

namespace {

// Held over the lookup, the file read and the creation of the file, so two threads of this process
// cannot both make a key.
QMutex g_keyMutex;
QHash<QString, QByteArray> g_keys; // by absolute key file path

// sodium_init runs once, even when several threads call first together. It returns 1 when the
// library was already initialised, so only a negative result counts as failure.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

QString SecretSeal::tag()
{
    return QStringLiteral("$sb1$");
}

bool SecretSeal::isSealed(const QString &stored)
{
    return stored.startsWith(tag());
}

QString SecretSeal::keyFilePath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("store.key"));
}

QByteArray SecretSeal::randomBytes(int count)
{
    if (count <= 0 || !sodiumReady())
        return QByteArray();
    QByteArray out(count, '\0');
    randombytes_buf(out.data(), static_cast<size_t>(count));
    return out;
}

QByteArray SecretSeal::installationKey()
{
    if (!sodiumReady())
        return QByteArray();
    const QString path = keyFilePath();
    QMutexLocker lock(&g_keyMutex);
    // The path follows the working directory, so after a change of directory another entry is
    // looked up instead of returning the earlier folder's key.
    auto it = g_keys.constFind(path);
    if (it != g_keys.constEnd())
        return it.value();

    QByteArray key = OwnerOnlyFile::read(path, 4096);
    // Only a null result leads to a new key. Content that was read but has the wrong length goes
    // on to the size check below, and the file stays as it is.
    if (key.isNull()) {
        QByteArray fresh(KeyBytes, '\0');
        randombytes_buf(fresh.data(), KeyBytes);
        // The fresh bytes become the key only once they are stored; values sealed with an unstored
        // key could not be opened after a restart.
        if (OwnerOnlyFile::createWith(path, fresh))
            key = fresh;
        else
            key = OwnerOnlyFile::read(path, 4096); // made by another process meanwhile
    }
    if (key.size() != KeyBytes) {
        // Never replace an unreadable key file: values sealed with it would be lost.
        qDebug() << "secret key file is missing or damaged:" << path;
        // The failure is not cached, so the next call tries the file again.
        return QByteArray();
    }
    if (!OwnerOnlyFile::isOwnerOnly(path))
        qDebug() << "secret key file is readable by others:" << path;
    g_keys.insert(path, key);
    return key;
}

QString SecretSeal::sealWith(const QByteArray &key, const QString &plain, bool *ok)
{
    if (plain.isEmpty()) {
        setOk(ok, true);
        return QString();
    }
    if (key.size() != KeyBytes || !sodiumReady()) {
        setOk(ok, false);
        return QString();
    }
    const QByteArray msg = plain.toUtf8();
    // The box holds the nonce (24 bytes), then the MAC (16), then the ciphertext, as long as the
    // text. A password of 8 bytes gives 48 bytes, hence 64 base64 characters after the tag.
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + msg.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // Each call needs a new nonce, since secretbox loses its secrecy when one repeats under the
    // same key. The same text therefore seals to a different value each time, and sealed values
    // cannot be compared for equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(msg.constData()),
                          static_cast<unsigned long long>(msg.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    setOk(ok, true);
    return tag() + QString::fromLatin1(box.toBase64());
}

QString SecretSeal::openWith(const QByteArray &key, const QString &stored, bool *ok)
{
    if (!isSealed(stored)) {
        setOk(ok, true);
        return stored;
    }
    const QByteArray box = QByteArray::fromBase64(stored.mid(tag().size()).toLatin1());
    const int minimum = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // The size is checked before the lengths below are computed: a box shorter than nonce and MAC
    // would make them negative and the reads run past its end.
    if (key.size() != KeyBytes || !sodiumReady() || box.size() < minimum) {
        setOk(ok, false);
        return QString();
    }
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray msg(box.size() - minimum, '\0');
    const int rc = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(msg.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(box.size()) - crypto_secretbox_NONCEBYTES, nonce,
        reinterpret_cast<const unsigned char *>(key.constData()));
    // Nonzero means the MAC did not match: another key, or altered data.
    if (rc != 0) {
        setOk(ok, false);
        return QString();
    }
    setOk(ok, true);
    // With the size: the QByteArray overload stops at the first NUL.
    const QString plain = QString::fromUtf8(msg.constData(), msg.size());
    sodium_memzero(msg.data(), static_cast<size_t>(msg.size()));
    return plain;
}

QString SecretSeal::seal(const QString &plain, bool *ok)
{
    // Tested before installationKey is called, so saving an empty password neither needs nor
    // creates the key file.
    if (plain.isEmpty()) {
        setOk(ok, true);
        return QString();
    }
    return sealWith(installationKey(), plain, ok);
}

QString SecretSeal::open(const QString &stored, bool *ok)
{
    // A plain value is returned even when the key file is unusable.
    if (!isSealed(stored)) {
        setOk(ok, true);
        return stored;
    }
    bool opened = false;
    const QString plain = openWith(installationKey(), stored, &opened);
    if (!opened)
        qDebug() << "a stored secret cannot be opened with this installation's key";
    setOk(ok, opened);
    return plain;
}

// The same passphrase and salt give the same key again, so the salt has to be kept with whatever
// is sealed under it.
QByteArray SecretSeal::deriveKey(const QString &passphrase, const QByteArray &salt)
{
    if (!sodiumReady() || salt.size() != int(crypto_pwhash_SALTBYTES))
        return QByteArray();
    const QByteArray pass = passphrase.toUtf8();
    QByteArray key(KeyBytes, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char *>(key.data()), KeyBytes, pass.constData(),
                      static_cast<unsigned long long>(pass.size()),
                      reinterpret_cast<const unsigned char *>(salt.constData()),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QByteArray();
    return key;
}
