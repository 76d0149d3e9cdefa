/*
 * Picks a folder's snapshots or recordings by name alone, and tells a picture's real format by its
 * first bytes, whatever its suffix says. Listing is not recursive, skips symbolic links and is
 * sorted by name.
 */
#include "MediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList MediaFiles::ListMediaFiles(const QString &folder, const QString &prefix, int kind)
{
    QStringList out;
    QDir dir(folder);
    // QDir takes an empty path as the current directory, so an empty folder must be turned away
    // here.
    if (folder.isEmpty() || !dir.exists())
        return out;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : entries)
        if (IsMediaName(f.fileName(), prefix, kind))
            out.append(f.absoluteFilePath());
    return out;
}

bool MediaFiles::IsMediaName(const QString &fileName, const QString &prefix, int kind)
{
    const int firstDot = fileName.indexOf(QLatin1Char('.'));
    // For "cam1.east.dav" only "cam1" is held against the prefix, while the suffix is "dav"; a
    // prefix with a dot in it never matches.
    if (!QStringRef(&fileName, 0, firstDot < 0 ? fileName.size() : firstDot).startsWith(prefix))
        return false;
    const int lastDot = fileName.lastIndexOf(QLatin1Char('.'));
    const QStringRef suffix = lastDot < 0 ? QStringRef() : QStringRef(&fileName, lastDot + 1, fileName.size() - lastDot - 1);
    if (kind != 2)
        return suffix.compare(QLatin1String("dav"), Qt::CaseInsensitive) == 0;
    for (const char *picture : {"bmp", "jpg", "png"})
        if (suffix.compare(QLatin1String(picture), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int MediaFiles::CheckSkinFile(const QString &path)
{
    if (path.isEmpty())
        return 3;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 3;
    // A file shorter than 8 bytes gives a shorter head, which can still pass as BMP or JPEG but
    // not as PNG.
    const QByteArray head = f.read(8);
    if (head.startsWith("BM"))
        return 0;
    if (head.startsWith("\xFF\xD8"))
        return 1;
    if (head == QByteArray("\x89PNG\r\n\x1A\n", 8))
        return 2;
    return 3;
}
