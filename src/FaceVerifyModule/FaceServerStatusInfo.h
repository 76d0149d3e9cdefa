#pragma once

#include "FaceServer_Groups.h"

#include <QList>
#include <QString>

// One face server as the manager knows it: how to log it in again, the back
// end's id for it and the libraries it last reported.
struct FaceServerStatusInfo
{
    QString ip;
    int port = 0;
    QString user;
    QString password;  // kept only to log in again; never written out
    int serverId = 0;
    bool online = false;
    QList<FaceServer_Groups> libraries;
};
