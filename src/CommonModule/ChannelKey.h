// One int naming a device's channel and stream kind: device × 10000 +
// channel × 10 + kind, as the stores and the pages' maps keep it.
#pragma once

class ChannelKey
{
public:
    // -1 when the key does not fit an int.
    static int MakeChannelKey(int device, int channel, int kind);
    // Outputs may be null.
    static void SplitChannelKey(int key, int *device, int *channel, int *kind);
};
