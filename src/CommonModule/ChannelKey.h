// One int naming a device's channel and stream kind: device × 10000 +
// channel × 10 + kind, as the stores and the pages' maps keep it.
#pragma once

#include <QList>

class ChannelKey
{
public:
    // -1 when the key does not fit an int.
    static int MakeChannelKey(int device, int channel, int kind);
    // Outputs may be null.
    static void SplitChannelKey(int key, int *device, int *channel, int *kind);
    // True when the key of device, channel and kind splits back into the
    // same three: a channel numbered 1000 or more (or a kind past 9) would
    // name another device's channel, and no key can stand for it.
    static bool canName(int device, int channel, int kind);
    // The keys of the device's channels 1 to count of the kind, less those
    // no key can name.
    static QList<int> keysOfChannels(int device, int count, int kind);
};
