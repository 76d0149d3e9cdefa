/*
 * Keeps the chosen skin in an ini file and a folder of picture files beside it, both found from
 * one data folder fixed at construction. Listing, adding and deleting work on that same flat
 * folder, and nothing is cached, so each call sees the disk as it is then. A choice that was never
 * saved reads back as the first built-in skin.
 */
#include "SkinLibrary.h"

#include "SkinFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const char kSkinKey[] = "skin/skinPath";
}

// Made absolute once, so a later change of the working directory does not move the paths.
SkinLibrary::SkinLibrary(const QString &dataFolder) : m_dataFolder(QDir(dataFolder).absolutePath()) {}

QStringList SkinLibrary::builtInSkins()
{
    return {QStringLiteral(":/skin/skin_1"), QStringLiteral(":/skin/skin_2"), QStringLiteral(":/skin/skin_3"),
            QStringLiteral(":/skin/skin_4")};
}

QString SkinLibrary::skinFolder() const { return m_dataFolder + QStringLiteral("/skin"); }

QString SkinLibrary::configPath() const { return m_dataFolder + QStringLiteral("/config.ini"); }

QStringList SkinLibrary::ownSkins() const
{
    QDir dir(skinFolder());
    if (!dir.exists())
        return {};
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QFileInfo &fi : files) {
        const QString suffix = fi.suffix().toLower();
        if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp"))
            paths << fi.absoluteFilePath();
    }
    return paths;
}

SkinLibrary::AddResult SkinLibrary::addOwnSkin(const QString &source, QString *storedPath) const
{
    if (!SkinFileCheck::matchesSuffix(source))
        return NotAPicture;
    if (!QDir().mkpath(skinFolder()))
        return CopyFailed;
    const QString target = skinFolder() + QLatin1Char('/') + QFileInfo(source).fileName();
    // exists() follows links and reports a dangling one as absent; isSymLink() makes such a name
    // count as taken too.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return NameTaken;
    if (!QFile::copy(source, target))
        return CopyFailed;
    if (storedPath)
        *storedPath = target;
    return Added;
}

bool SkinLibrary::removeOwnSkin(const QString &path) const
{
    const QFileInfo fi(path);
    // The parent folder must be equal, so a file in a subfolder of the skin folder is refused as
    // well.
    if (path.isEmpty() || fi.absolutePath() != QDir(skinFolder()).absolutePath())
        return false;
    return QFile::remove(fi.absoluteFilePath());
}

QString SkinLibrary::savedSkin() const
{
    QSettings config(configPath(), QSettings::IniFormat);
    config.setIniCodec("UTF-8");
    return config.value(QLatin1String(kSkinKey), defaultSkin()).toString();
}

bool SkinLibrary::saveSkin(const QString &path) const
{
    QSettings config(configPath(), QSettings::IniFormat);
    config.setIniCodec("UTF-8");
    if (!config.isWritable())
        return false;
    config.setValue(QLatin1String(kSkinKey), path);
    // setValue() only changes memory. sync() writes now, so that status() can report a failed
    // write.
    config.sync();
    return config.status() == QSettings::NoError;
}
