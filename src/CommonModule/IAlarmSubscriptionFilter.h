#pragma once

#include <QString>

// Decides on the back end's threads whether an incoming alarm reaches the
// client at all.
//
// The bridge asks whatever filter is installed with
// CCommon::SetAlarmSubscriptionFilter; until the subscription manager is
// installed at start-up (created on the GUI thread, before the back end can
// call), every alarm passes. The implementation must be thread-safe: it runs
// on the back end's threads, concurrently with the GUI thread. The installed
// object must outlive the back end (uninstall it, or destroy the bridge, first).
class IAlarmSubscriptionFilter
{
public:
    virtual ~IAlarmSubscriptionFilter() = default;

    // deviceId as int, channel counted from 1, the alarm type, the alarm's time text.
    virtual bool isAlarmSubscribed(int deviceId, int channel, int alarmType,
                                   const QString &timeText) = 0;
};

// The filter in place while none is installed.
class PassAllAlarmFilter : public IAlarmSubscriptionFilter
{
public:
    bool isAlarmSubscribed(int, int, int, const QString &) override { return true; }
};
