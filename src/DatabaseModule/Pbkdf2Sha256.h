#ifndef PBKDF2SHA256_H
#define PBKDF2SHA256_H

#include <QByteArray>

// PBKDF2 with HMAC-SHA256 (RFC 8018). The key's inner and outer pads are
// hashed once and their digest states copied for each round, so a round
// costs two block hashes instead of four plus the re-keying of a generic
// HMAC; the digest uses the processor's SHA instructions where it has them.
class Pbkdf2Sha256
{
public:
    // The derived key of keyBytes bytes; empty when iterations or keyBytes
    // is below 1 or the digest is unavailable.
    static QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations, int keyBytes);
};

#endif
