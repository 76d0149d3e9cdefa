// Alarm outputs of the simulated devices (family 8, request 802): each
// switch is kept with its back-end time, and the outputs that are on are
// written on the device's test picture, so a demonstration shows a door
// opening and closing. 802 has no answer.
//
// Hook: register it with registerFamily(8, new SimAlarmOutputFamily).
#pragma once

#include "SimFamily.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>

#include <mutex>

struct SimOutputSwitch
{
    QByteArray deviceId;  // the client's device id
    int output = 0;       // counted from 1
    bool on = false;
    qint64 clockMs = 0;   // back-end time
};

class SimAlarmOutputFamily : public SimFamily
{
public:
    SimAlarmOutputFamily();
    ~SimAlarmOutputFamily() override;

    void handle(const LogicMessage &request, int flag, SimContext &context) override;

    // Every switch so far, oldest first (called with the back end's lock held).
    QList<SimOutputSwitch> switches() const;
    // The outputs (from 1) of a device that are on now; any thread.
    QList<int> outputsOn(const QByteArray &deviceId) const;

private:
    mutable std::mutex m_guard;  // the test picture reads from the GUI thread
    QList<SimOutputSwitch> m_switches;
    QMap<QByteArray, QSet<int>> m_on;
};
