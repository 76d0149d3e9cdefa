#pragma once

#include "SimSiteSpec.h"

#include <QString>
#include <QStringList>

// The face-server statements of the site format (see README.md):
//   face-server <key> ip=<a.b.c.d> [port= user= password= login= latency= capacity=]
//   face-library <server> <id> name=<text> [flag=<n>]
//   face-person <server> <library> <id> name=<text> [address= licence=]
//   face-channel <server> <code> ip=<a.b.c.d> [port=] channel=<n>
// A library, person or channel names a server (and library) defined above it.
class SimFaceSiteParser
{
public:
    static bool handles(const QString &verb);
    // Adds the statement's words to site; false with what set on a fault.
    static bool parse(const QStringList &words, SimSiteSpec &site, QString *what);
};
