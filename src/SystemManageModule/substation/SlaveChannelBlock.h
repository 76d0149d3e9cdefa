#pragma once

#include "DeviceDBInfo.h"

#include <QByteArray>
#include <QList>

#include <functional>

// The channel block a sub-station receives: 32 entries of 440 bytes, one per
// related channel, all zero past the last one. An entry: int 0, the device
// address (256 bytes, local code page), its port, user and password (64
// bytes each, UTF-8), the channel from 0, then the fixed values 1, 0, 1.
class SlaveChannelBlock
{
public:
    enum {
        EntryBytes = 440,
        MaxEntries = 32,
        BlockBytes = EntryBytes * MaxEntries,
        AddressBytes = 256,
        AccountBytes = 64
    };
    using DeviceLookup = std::function<bool(int deviceId, DeviceDBInfo *out)>;

    // Whether the device's address, user and password fit an entry with
    // their terminating zeros.
    static bool fits(const DeviceDBInfo &device);
    // The block for the channel keys (at most the first 32). A device the
    // directory no longer holds gives an entry with an empty address and
    // account, port 0, and its channel.
    static QByteArray build(const QList<int> &channelKeys, const DeviceLookup &device);
};
