/*
 * Decodes one fixed-layout search entry into a value that owns its data, so the source array may
 * go away afterwards. The offsets come from the header's enum, and the text and number helpers do
 * the reading.
 */
#include "OnlineDeviceInfo.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {
// Stops at the first zero byte, or takes the full width when there is none: a 32-byte type field
// filled to the end gives 32 characters and no read beyond it.
QByteArray field(const unsigned char *entry, int offset, int bytes)
{
    const char *p = reinterpret_cast<const char *>(entry + offset);
    const void *nul = std::memchr(p, 0, size_t(bytes));
    const int len = nul ? int(static_cast<const char *>(nul) - p) : bytes;
    return QByteArray(p, len);
}

// Copied bytewise because the entry pointer need not be aligned for an int; the value is taken in
// host byte order.
int intAt(const unsigned char *entry, int offset)
{
    qint32 v;
    std::memcpy(&v, entry + offset, sizeof v);
    return v;
}
}

OnlineDeviceInfo OnlineDeviceInfo::fromEntry(const unsigned char *entry)
{
    OnlineDeviceInfo d;
    d.kind = intAt(entry, KindOffset);
    d.address = QString::fromLocal8Bit(field(entry, AddressOffset, AddressBytes));
    d.port = intAt(entry, PortOffset);
    d.identity = field(entry, IdentityOffset, IdentityBytes);
    d.type = QString::fromUtf8(field(entry, TypeOffset, TypeBytes));
    d.reverseFlag = intAt(entry, ReverseOffset);
    d.serialBytes = field(entry, SerialOffset, SerialBytes);
    d.serial = QString::fromLocal8Bit(d.serialBytes);
    return d;
}

bool OnlineDeviceInfo::isDecoder() const
{
    // Upper-cased first, so "nvd" in the model text matches too.
    return type.toUpper().contains(QLatin1String("NVD"));
}

bool OnlineDeviceInfo::addressLess(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const int n = qMin(pa.size(), pb.size());
    for (int i = 0; i < n; ++i) {
        const int x = pa.at(i).toInt();
        const int y = pb.at(i).toInt();
        if (x != y)
            return x < y;
    }
    return false;
}
