/*
 * Deletes a target's pictures from the store folder after checking the id as a file name and the
 * location of each file found.
 */
#include "TargetPictureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TargetPictureFiles::isPlainId(const QString &targetId)
{
    if (targetId.isEmpty() || targetId.size() > MaxIdLength || targetId.contains(QLatin1String("..")))
        return false;
    for (const QChar c : targetId) {
        // Compared with ASCII ranges, so accented letters, separators and spaces are refused.
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')
                           || c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!plain)
            return false;
    }
    return true;
}

QStringList TargetPictureFiles::remove(const QString &storeFolder, const QString &targetId)
{
    QStringList removed;
    if (storeFolder.isEmpty() || !isPlainId(targetId))
        return removed;
    // Empty when the folder does not exist, and then nothing is removed.
    const QString root = QFileInfo(storeFolder).canonicalFilePath();
    if (root.isEmpty())
        return removed;
    for (const char *suffix : {".jpg", ".png", ".bmp"}) {
        const QString path = QDir(storeFolder).filePath(targetId + QLatin1String(suffix));
        const QFileInfo file(path);
        if (!file.exists() || file.isSymLink() || !file.isFile())
            continue;
        // The file's resolved parent must be the store folder itself; both sides are canonical, so
        // a store folder reached through a link still matches.
        if (QFileInfo(file.canonicalPath()).canonicalFilePath() != root)
            continue;
        if (QFile::remove(path))
            removed << path;
    }
    return removed;
}
