/*
 * Lays out a sub-station's related channels as one fixed-size byte block. For each key, build
 * splits off device and channel, asks the caller's lookup for the device's address and account,
 * and writes them at fixed offsets. The block starts zeroed and texts stop one byte short of their
 * field, so terminators and unused entries need no writing.
 */
#include "SlaveChannelBlock.h"

#include "ChannelKey.h"

#include <cstring>

namespace {

// 4 + 256 = 260, 260 + 4 = 264, 264 + 64 = 328, 328 + 64 = 392. The three fixed values end at byte
// 408; the remaining 32 bytes stay zero.
enum {
    AddressAt = 4,
    PortAt = 260,
    UserAt = 264,
    PasswordAt = 328,
    ChannelAt = 392,
    FixedAt = 396
};

void putInt(char *at, qint32 v)
{
    std::memcpy(at, &v, sizeof v);
}

// Texts that fit (checked at entry) are copied whole; the bound only guards.
void putText(char *at, int capacity, const QByteArray &text)
{
    std::memcpy(at, text.constData(), size_t(qMin(text.size(), capacity - 1)));
}

} // namespace

bool SlaveChannelBlock::fits(const DeviceDBInfo &device)
{
    return device.ip.toLocal8Bit().size() < AddressBytes && device.user.toUtf8().size() < AccountBytes
        && device.passwd.toUtf8().size() < AccountBytes;
}

QByteArray SlaveChannelBlock::build(const QList<int> &channelKeys, const DeviceLookup &device)
{
    // Filled where the compiler sees the block's bound, then copied whole.
    char block[BlockBytes] = {};
    const int count = qMin(channelKeys.size(), int(MaxEntries));
    for (int i = 0; i < count; ++i) {
        int deviceId = 0, channel = 0, kind = 0;
        ChannelKey::SplitChannelKey(channelKeys[i], &deviceId, &channel, &kind);
        DeviceDBInfo d;
        if (!device || !device(deviceId, &d)) {
            d.clear();
            d.port = 0;
        }
        char *e = block + i * EntryBytes;
        putText(e + AddressAt, AddressBytes, d.ip.toLocal8Bit());
        putInt(e + PortAt, d.port);
        putText(e + UserAt, AccountBytes, d.user.toUtf8());
        putText(e + PasswordAt, AccountBytes, d.passwd.toUtf8());
        // Keys count channels from 1, the block from 0.
        putInt(e + ChannelAt, channel - 1);
        putInt(e + FixedAt, 1);
        putInt(e + FixedAt + 4, 0);
        putInt(e + FixedAt + 8, 1);
    }
    return QByteArray(block, BlockBytes);
}
