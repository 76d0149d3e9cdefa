/*
 * Picks the text of the site to simulate and has SimSiteParser fill the spec from it. load asks
 * configuredPath first: an empty answer selects the built-in text, anything else goes through
 * loadFile, whose failure is returned as it is. Relative paths are resolved against the working
 * directory at the time of the call, so it has to be set before load.
 */
#include "SimSiteSource.h"

#include "SimDefaultSite.h"
#include "SimSiteParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const qint64 kMaxSiteFileBytes = 1 << 20;
}

QString SimSiteSource::configuredPath()
{
    const QString fromEnv = qEnvironmentVariable(envName());
    if (!fromEnv.isEmpty())
        return QFileInfo(fromEnv).absoluteFilePath();
    const QString ini = QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
    if (!QFileInfo::exists(ini))
        return QString();
    // Trimming comes before the empty test, so a value of blanks counts as unset.
    const QString fromIni = QSettings(ini, QSettings::IniFormat).value(configKey()).toString().trimmed();
    if (fromIni.isEmpty())
        return QString();
    // Relative to the folder of config.ini, which is the data folder.
    return QFileInfo(QDir::current(), fromIni).absoluteFilePath();
}

bool SimSiteSource::load(SimSiteSpec *out, QString *error)
{
    const QString path = configuredPath();
    const bool ok = path.isEmpty() ? SimSiteParser::parse(SimDefaultSite::text(), SimDefaultSite::sourceName(), out, error)
                                   : loadFile(path, out, error);
    // The face servers' and decoders' files lie in the data folder, as the site's own name does.
    for (QString *file : {&out->faceLibraryFile, &out->faceBindingsFile, &out->decoderStateFile}) {
        // Empty means in memory only and has to stay empty; resolving it would turn it into the
        // folder's path.
        if (ok && !file->isEmpty())
            *file = QFileInfo(QDir::current(), *file).absoluteFilePath();
    }
    return ok;
}

bool SimSiteSource::loadFile(const QString &path, SimSiteSpec *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read site file %1: %2").arg(path, f.errorString());
        return false;
    }
    // Checked before readAll, so an oversized file is not pulled into memory; exactly 1048576
    // bytes still passes.
    if (f.size() > kMaxSiteFileBytes) {
        if (error)
            *error = QStringLiteral("site file %1 is larger than 1 MiB").arg(path);
        return false;
    }
    return SimSiteParser::parse(f.readAll(), QStringLiteral("site file %1").arg(path), out, error);
}
