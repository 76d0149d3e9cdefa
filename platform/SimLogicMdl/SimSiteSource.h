#pragma once

#include "SimSiteSpec.h"

#include <QString>

// Finds and reads the site to simulate: the file named by the environment
// variable VMS_SIM_SITE, else by the key sim/site of config.ini in the working
// directory, else the built-in site. A named file that is missing or malformed
// is an error; the built-in site never stands in for it.
class SimSiteSource
{
public:
    static const char *envName() { return "VMS_SIM_SITE"; }
    static QString configKey() { return QStringLiteral("sim/site"); }

    // The file to read, or an empty text for the built-in site.
    static QString configuredPath();

    static bool load(SimSiteSpec *out, QString *error);
    static bool loadFile(const QString &path, SimSiteSpec *out, QString *error);
};
