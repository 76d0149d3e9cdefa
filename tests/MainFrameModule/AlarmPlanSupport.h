// Whole-program tests that store an event plan: one channel as the plan's
// alarm source and as its linked live channel, in the managers' edit state.
#pragma once

#include "ChannelKey.h"
#include "EventPlanManage.h"

// Returns the channel's key.
inline int stageSourceAndLinkedChannel(EventPlanManage *plans, int planId, int device, int channel, int alarmType)
{
    const int key = ChannelKey::MakeChannelKey(device, channel, 1);
    EPChannelRecord source;
    source.parentSN = planId;
    source.ChannelId = key;
    source.DeviceId = device;
    source.Num = channel;
    source.AlarmType = alarmType;
    plans->setEditSources({source});
    EPLinkChannelRecord linked;
    linked.parentSN = planId;
    linked.ChannelId = key;
    linked.DeviceId = device;
    linked.Num = channel;
    linked.Link = 1;
    plans->setEditLinkChannels({linked});
    return key;
}
