// Connections by signature to objects whose class this module cannot see
// (the PTZ panel, the alarm bar, the main window) or whose API is still
// growing: made only when both ends have the member, so nothing warns.
#pragma once

#include <Qt>

class QObject;

class NamedConnection
{
public:
    // signal and method as SIGNAL()/SLOT() give them. True when connected.
    static bool connectIfPresent(QObject *sender, const char *signal, QObject *receiver,
                                 const char *method, Qt::ConnectionType type = Qt::AutoConnection);
};
