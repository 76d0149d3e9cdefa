#pragma once

#include <QByteArray>
#include <QString>

// The installation simulated when no site file is named.
class SimDefaultSite
{
public:
    static QByteArray text();
    static QString sourceName();
};
