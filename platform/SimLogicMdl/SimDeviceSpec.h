#pragma once

#include <QList>
#include <QString>

// One simulated device as the site describes it.
struct SimDeviceSpec
{
    enum Kind { Encoder = 1, Decoder = 2 };

    QString key;          // name used by the site file and the control interface
    int kind = Encoder;
    QString name;
    QString ip;
    int port = 8000;
    QString user = QStringLiteral("admin");
    QString password;
    int maker = 1;        // manufacturer code; also the search mode that finds it
    QString model;
    QString serial;
    QString identity;     // shown by the network search next to the serial number
    int videoIn = 0;
    int alarmIn = 0;
    int alarmOut = 0;
    int videoOut = 0;
    int latencyMs = 100;  // answer delay of every request to this device
    int loginResult = 1;  // 0 or 1 log in; a negative code refuses every login
    bool searchable = true;
    bool reverseLogin = false;
    // Decoders: nodes of a master decoder (0-64) and the outputs (counted
    // from 1) that report themselves unusable.
    int nodes = 0;
    QList<int> unusableOutputs;
};
