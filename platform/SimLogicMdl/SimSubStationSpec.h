#pragma once

#include <QMap>
#include <QString>

// One simulated sub-station: another server of the client's kind that the
// client logs in to and hands user accounts and channels.
struct SimSubStationSpec
{
    QString key;                      // name used by the site file and the control interface
    QString ip;
    int port = 8000;
    QMap<QString, QString> accounts;  // user name -> password
    bool locked = false;              // refuses every login with -9996
    bool reachable = true;            // logins time out with -9997 while false
    int latencyMs = 100;
};
