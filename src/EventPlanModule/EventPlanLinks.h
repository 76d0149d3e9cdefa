#ifndef EVENTPLANLINKS_H
#define EVENTPLANLINKS_H

#include "DeviceDBInfo.h"
#include "LogicBlock.h"

#include <QList>
#include <QString>

#include <functional>

// What a fired plan reaches outside the store: the device directory, the
// decoder requests of the bridge, the TV-wall linkage and the client's
// weekday. defaults() wires the real ones; tests put recording fakes in place.
struct EventPlanLinks
{
    std::function<bool(int deviceId, DeviceDBInfo &out)> getDevice;
    // Empty when the directory does not know the channel.
    std::function<QString(int deviceId, int channel, int kind)> channelName;
    // Request 1002: the decoder's split for windowCount windows.
    std::function<void(int windowCount, int decoderId)> setDecoderSplit;
    // Request 1003 operation 6; the block (a DecodePollingData from
    // LogicBlock::AllocBlock) passes to the bridge.
    std::function<void(void *block, int decoderId)> startDecodePolling;
    // The TV wall of a decoder; 0 when it has none.
    std::function<int(int decoderId)> wallOfDecoder;
    // A push task for the TV-wall linkage thread.
    std::function<void(int level, int wallId, int dwellSeconds, const QList<int> &channelKeys)> addTvWallTask;
    // 1 Monday ... 7 Sunday.
    std::function<int()> weekday;
    // The TV-wall pages read their decoders' scenes again.
    std::function<void()> resyncWallScenes;

    static EventPlanLinks defaults();
};

#endif
