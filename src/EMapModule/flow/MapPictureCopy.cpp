/*
 * Checks the source and the folder, resolves the folder's real path, and copies the file there
 * under a random name. An empty result stands for each kind of failure, so a caller that needs the
 * reason must test for it separately.
 */
#include "MapPictureCopy.h"

#include "SqlEMapDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

bool MapPictureCopy::makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // A folder that was made but could not be restricted counts as a failure; one that already
    // existed keeps its permissions.
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString MapPictureCopy::copyInto(const QString &folder, const QString &chosen)
{
    const QFileInfo source(chosen);
    if (folder.isEmpty() || !source.isFile() || !makeFolder(folder))
        return QString();
    // Copies are written only inside the data folder, whatever links say.
    const QString real = SqlEMapDatabase::resolvedFolder(folder);
    if (real.isEmpty())
        return QString();
    // Only letters and digits of the extension: the name is ours alone.
    QString suffix;
    // "Photo.JPEG" gives "jpeg"; if nothing is left, the name gets no dot either.
    for (const QChar c : source.suffix().left(8))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            suffix += c.toLower();
    for (int attempt = 0; attempt < 4; ++attempt) {
        QString name = QStringLiteral("map-") + QUuid::createUuid().toString(QUuid::Id128);
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
        const QString target = QDir(real).absoluteFilePath(name);
        // Only a name already in use leads to another attempt; a failed copy ends the search at
        // once.
        if (QFileInfo::exists(target))
            continue;
        return QFile::copy(source.absoluteFilePath(), target) ? target : QString();
    }
    return QString();
}
