#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One person of a face library.
struct SimFacePersonSpec
{
    QString id;
    QString name;
    QString address;
    QString licence;
};

// One face library of a face server; the flag is reported as it stands
// (clients offer only libraries with flag 0).
struct SimFaceLibrarySpec
{
    QString id;
    QString name;
    int flag = 0;
    QList<SimFacePersonSpec> persons;
};

// A video channel the face server knows by its own code.
struct SimFaceChannelSpec
{
    QString code;
    QString address;   // the camera's device address
    int port = 8000;
    int channel = 1;   // counted from 1
};

// One simulated face-verification server.
struct SimFaceServerSpec
{
    QString key;
    QString ip;
    int port = 8091;
    QString user = QStringLiteral("admin");
    QString password;
    int loginResult = 1;  // 0 or 1 log in; a negative code refuses every login
    int latencyMs = 100;
    int capacity = 16;    // channels it can analyse at once
    QList<SimFaceLibrarySpec> libraries;
    QList<SimFaceChannelSpec> channels;
};

// A channel bound on a face server, as the control interface reports it.
struct SimFaceBinding
{
    QString code;      // the server's code of the channel
    QString address;   // device address, port and channel (counted from 1)
    int port = 0;
    int channel = 0;
    int sourceType = 0;  // 1 picture, 2 video
    QStringList libraries;
    bool analysing = false;
};

// One library person a simulated comparison found.
struct SimFaceHit
{
    QString personId;
    int rate = 0;            // similarity in percent
    QString name;            // empty when the report left it to the client
    QString address;
    QString picturePath;     // the library picture; empty as the name
};

// One comparison a face server reported, kept for the history.
struct SimFaceComparison
{
    QString serverKey;
    QString code;            // the server's code of the channel
    QByteArray clientDeviceId;
    int channel = 0;         // counted from 1
    QString time;            // "yyyy-MM-dd hh:mm:ss"
    QString capturePath;
    QList<SimFaceHit> hits;  // best first
};
