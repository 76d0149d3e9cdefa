#ifndef SECRETSEAL_H
#define SECRETSEAL_H

#include <QByteArray>
#include <QString>

// Secrets at rest (device, decoder-node and face-server passwords).
//
// A sealed value is the tag "$sb1$" followed by base64 of a random nonce and
// the authenticated ciphertext (libsodium secretbox). The installation key is
// 32 random bytes in the owner-only file "store.key" of the data folder (the
// working directory), made on first use. A value without the tag is a legacy
// plain value and is read as it is; stores seal it on its next write.
// An empty text stays empty (nothing to protect).
//
// The configuration archive seals and opens with a key of its own:
//   QByteArray salt = SecretSeal::randomBytes(SecretSeal::SaltBytes);
//   QByteArray key = SecretSeal::deriveKey(passphrase, salt);
//   QString moved = SecretSeal::sealWith(key, SecretSeal::open(stored));
//
// Nothing here logs a secret, a sealed value or a key.
class SecretSeal
{
public:
    enum { KeyBytes = 32, SaltBytes = 16 };

    static QString tag();
    static bool isSealed(const QString &stored);

    // With the installation key. ok is false when the key is unavailable or a
    // sealed value does not open (the result is then empty).
    static QString seal(const QString &plain, bool *ok = nullptr);
    static QString open(const QString &stored, bool *ok = nullptr);

    // With another key of KeyBytes bytes.
    static QString sealWith(const QByteArray &key, const QString &plain, bool *ok = nullptr);
    static QString openWith(const QByteArray &key, const QString &stored, bool *ok = nullptr);

    // The installation key, loaded or made; empty when neither works.
    static QByteArray installationKey();
    static QString keyFilePath();

    // A key from a passphrase (Argon2id, interactive limits); empty on failure.
    static QByteArray deriveKey(const QString &passphrase, const QByteArray &salt);
    static QByteArray randomBytes(int count);
};

#endif
