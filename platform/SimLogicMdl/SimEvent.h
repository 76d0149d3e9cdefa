#pragma once

#include <QString>
#include <QtGlobal>

// Something the site does on its own at a given time of the back end's clock.
struct SimEvent
{
    enum Kind { Alarm, Drop, Restore, LoginResult, Latency, Face };

    Kind kind = Alarm;
    qint64 atMs = 0;      // from the creation of the back end
    qint64 everyMs = 0;   // repeat period, 0 for once
    QString device;       // device key
    int value = 0;        // alarm type, login result, latency in ms or face (0 nobody)
    int channel = 0;      // alarm or face channel, or alarm input, counted from 0
    int line = 0;         // line of the site file, 0 when added by code
};
