// Whole-program tests that store an event plan: one channel as the plan's
// alarm source and as its linked live channel, in the managers' edit state.
#pragma once

#include "ChannelKey.h"
#include "EventPlanManage.h"
#include "Utf8Text.h"
#include "WeeklySchedule.h"

#include <cstring>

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

// An active plan of level 0 (the most urgent) for motion on the channel,
// armed all week, the channel its source and linked channel, in the
// managers' edit state; returns the plan's id, the channel's key in *key.
inline int stageMotionPlanAllWeek(EventPlanManage *plans, const QString &name, int device, int channel,
                                  int *key = nullptr)
{
    plans->resetEditState();
    const int planId = plans->getEditPlanId();
    EventPlanRecord p;
    plans->getEditPlan(p);
    Utf8Text::copy(p.Name, name);
    p.Level = 0;
    p.Active = 1;
    p.AlarmType = AlarmType::MotionDetect;
    const QByteArray armed = WeeklySchedule::allArmed();
    std::memcpy(p.Time, armed.constData(), qMin(int(sizeof p.Time), armed.size()));
    plans->setEditPlan(p);
    const int channelKey = stageSourceAndLinkedChannel(plans, planId, device, channel, AlarmType::MotionDetect);
    if (key)
        *key = channelKey;
    return planId;
}
