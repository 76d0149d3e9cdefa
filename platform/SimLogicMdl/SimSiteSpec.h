#pragma once

#include "SimDeviceSpec.h"
#include "SimEvent.h"
#include "SimFaceServerSpec.h"
#include "SimSubStationSpec.h"

#include <QList>
#include <QString>

// A whole simulated installation: its devices, its face servers, its timings
// and its schedule.
struct SimSiteSpec
{
    qint64 timeoutMs = 3000;        // answer delay of a login nobody answers
    qint64 searchLatencyMs = 500;   // duration of one network search pass
    // Where the face library lives between runs, as a server keeps it;
    // empty: in memory only. Made absolute against the data folder on load.
    QString faceLibraryFile;
    // Where the face servers keep their bound channels between runs; empty:
    // in memory only. Made absolute against the data folder on load.
    QString faceBindingsFile;
    // Where the decoders keep their virtual matrices, scenes, task plans,
    // splits and windows between runs; empty: in memory only. Made absolute
    // against the data folder on load.
    QString decoderStateFile;
    // Face servers report captures and comparisons of every analysed
    // channel this often from the start; 0: only when asked.
    qint64 faceReportsEveryMs = 0;
    QList<SimDeviceSpec> devices;
    QList<SimEvent> events;
    QList<SimFaceServerSpec> faceServers;
    QList<SimSubStationSpec> subStations;
};
