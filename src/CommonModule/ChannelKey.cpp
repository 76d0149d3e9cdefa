/*
 * Packs three numbers into the decimal digits of one int and splits them again; canName does both
 * to see whether they survive.
 */
#include "ChannelKey.h"

#include <QtGlobal>

#include <climits>

int ChannelKey::MakeChannelKey(int device, int channel, int kind)
{
    // Worked out in 64 bits, so that the range test sees the true value: device 214749 already
    // gives 2147490000, past INT_MAX.
    const qint64 key = qint64(device) * 10000 + qint64(channel) * 10 + kind;
    return key < INT_MIN || key > INT_MAX ? -1 : int(key);
}

void ChannelKey::SplitChannelKey(int key, int *device, int *channel, int *kind)
{
    const int rest = key % 10000;
    if (device)
        *device = key / 10000;
    if (channel)
        *channel = rest / 10;
    if (kind)
        *kind = rest % 10;
}

bool ChannelKey::canName(int device, int channel, int kind)
{
    const int key = MakeChannelKey(device, channel, kind);
    if (key <= 0)
        return false;
    int d = 0, c = 0, k = 0;
    SplitChannelKey(key, &d, &c, &k);
    // Device 1, channel 1000, kind 0 packs to 20000, which splits into device 2, channel 0.
    return d == device && c == channel && k == kind;
}

QList<int> ChannelKey::keysOfChannels(int device, int count, int kind)
{
    QList<int> keys;
    for (int n = 1; n <= count && canName(device, n, kind); ++n)
        keys.append(MakeChannelKey(device, n, kind));
    return keys;
}
