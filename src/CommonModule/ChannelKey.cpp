#include "ChannelKey.h"

#include <QtGlobal>

#include <climits>

int ChannelKey::MakeChannelKey(int device, int channel, int kind)
{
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
