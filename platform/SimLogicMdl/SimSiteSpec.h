#pragma once

#include "SimDeviceSpec.h"
#include "SimEvent.h"
#include "SimFaceServerSpec.h"
#include "SimSubStationSpec.h"

#include <QList>

// A whole simulated installation: its devices, its face servers, its timings
// and its schedule.
struct SimSiteSpec
{
    qint64 timeoutMs = 3000;        // answer delay of a login nobody answers
    qint64 searchLatencyMs = 500;   // duration of one network search pass
    QList<SimDeviceSpec> devices;
    QList<SimEvent> events;
    QList<SimFaceServerSpec> faceServers;
    QList<SimSubStationSpec> subStations;
};
