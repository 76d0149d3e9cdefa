/*
 * Derives a key from a password and salt by PBKDF2 with HMAC-SHA256, using OpenSSL's digest
 * contexts. derive() keys one PaddedHmac with the password, then fills the output in 32-byte
 * blocks, each the XOR of a chain of mac() results. Hashing the padded key once and copying its
 * state spares that work in each of the many rounds. A failed OpenSSL call ends the loops and
 * gives a null array instead of a partial key.
 */
#include "Pbkdf2Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace {

constexpr int kBlockBytes = 64;
constexpr int kDigestBytes = 32;

struct MdCtxFree {
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};
struct MdFree {
    void operator()(EVP_MD *m) const { EVP_MD_free(m); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// HMAC-SHA256 with the pads absorbed once; mac() copies those states.
class PaddedHmac
{
public:
    explicit PaddedHmac(const QByteArray &key)
        : m_md(EVP_MD_fetch(nullptr, "SHA256", nullptr))
        , m_inner(EVP_MD_CTX_new())
        , m_outer(EVP_MD_CTX_new())
        , m_work(EVP_MD_CTX_new())
    {
        // An early return leaves m_ready false; derive() must see ready() true before it calls
        // mac().
        if (!m_md || !m_inner || !m_outer || !m_work)
            return;
        unsigned char block[kBlockBytes] = {};
        // HMAC needs a key of exactly one 64-byte block. A 65-byte key is replaced by its 32-byte
        // digest and a 64-byte key is used whole; the zeroed block pads whatever is shorter.
        if (key.size() > kBlockBytes) {
            unsigned int n = 0;
            if (!EVP_Digest(key.constData(), size_t(key.size()), block, &n, m_md.get(), nullptr))
                return;
        } else {
            std::memcpy(block, key.constData(), size_t(key.size()));
        }
        unsigned char pad[kBlockBytes];
        for (int i = 0; i < kBlockBytes; ++i)
            pad[i] = block[i] ^ 0x36;
        bool ok = EVP_DigestInit_ex(m_inner.get(), m_md.get(), nullptr) && EVP_DigestUpdate(m_inner.get(), pad, kBlockBytes);
        for (int i = 0; i < kBlockBytes; ++i)
            pad[i] = block[i] ^ 0x5c;
        ok = ok && EVP_DigestInit_ex(m_outer.get(), m_md.get(), nullptr) && EVP_DigestUpdate(m_outer.get(), pad, kBlockBytes);
        // Unlike a plain memset of buffers about to go out of scope, this wipe is not optimised
        // away.
        OPENSSL_cleanse(block, sizeof block);
        OPENSSL_cleanse(pad, sizeof pad);
        m_ready = ok;
    }

    bool ready() const { return m_ready; }

    // out = HMAC(key, first || second); out may alias first.
    bool mac(const unsigned char *first, size_t firstBytes, const unsigned char *second, size_t secondBytes,
             unsigned char *out)
    {
        unsigned int n = 0;
        // The inner digest is parked in out and then fed to the outer hash, so out needs room for
        // 32 bytes. first is absorbed before out is written, which is what allows the aliasing.
        return EVP_MD_CTX_copy_ex(m_work.get(), m_inner.get()) && EVP_DigestUpdate(m_work.get(), first, firstBytes)
            && (secondBytes == 0 || EVP_DigestUpdate(m_work.get(), second, secondBytes))
            && EVP_DigestFinal_ex(m_work.get(), out, &n) && EVP_MD_CTX_copy_ex(m_work.get(), m_outer.get())
            && EVP_DigestUpdate(m_work.get(), out, kDigestBytes) && EVP_DigestFinal_ex(m_work.get(), out, &n);
    }

private:
    std::unique_ptr<EVP_MD, MdFree> m_md;
    MdCtx m_inner;
    MdCtx m_outer;
    MdCtx m_work;
    bool m_ready = false;
};

} // namespace

QByteArray Pbkdf2Sha256::derive(const QByteArray &password, const QByteArray &salt, int iterations, int keyBytes)
{
    if (iterations < 1 || keyBytes < 1)
        return QByteArray();
    PaddedHmac hmac(password);
    if (!hmac.ready())
        return QByteArray();
    QByteArray out(keyBytes, '\0');
    unsigned char u[kDigestBytes];
    unsigned char t[kDigestBytes];
    bool ok = true;
    // Blocks count from 1, and the number follows the salt in big-endian order. For keyBytes 40,
    // blocks 1 and 2 start at 0 and 32 and are made; block 3 would start at 64 and ends the loop.
    for (quint32 block = 1; ok && (block - 1) * kDigestBytes < quint32(keyBytes); ++block) {
        const unsigned char index[4] = {uchar(block >> 24), uchar(block >> 16), uchar(block >> 8), uchar(block)};
        ok = hmac.mac(reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), index, 4, u);
        std::memcpy(t, u, kDigestBytes);
        // The salted mac() above is the first iteration, so this loop adds iterations - 1 more,
        // and none when iterations is 1.
        for (int round = 1; ok && round < iterations; ++round) {
            ok = hmac.mac(u, kDigestBytes, nullptr, 0, u);
            for (int i = 0; i < kDigestBytes; ++i)
                t[i] ^= u[i];
        }
        const int offset = int(block - 1) * kDigestBytes;
        // The last block is cut to fit: for keyBytes 40, offset 32 leaves min(32, 8) = 8 bytes to
        // copy.
        std::memcpy(out.data() + offset, t, size_t(qMin(kDigestBytes, keyBytes - offset)));
    }
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    return ok ? out : QByteArray();
}
