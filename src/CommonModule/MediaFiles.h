// The local snapshot and recording files of a folder, and what a picture
// file really is.
#pragma once

#include <QString>
#include <QStringList>

class MediaFiles
{
public:
    // Snapshots (kind 2: bmp, jpg, png) or recordings (other kinds: dav) of a
    // folder whose name starts with prefix; absolute paths with '/'.
    static QStringList ListMediaFiles(const QString &folder, const QString &prefix, int kind);
    // Whether a file name is one of those: the name up to its first '.'
    // starts with prefix and its suffix fits the kind.
    static bool IsMediaName(const QString &fileName, const QString &prefix, int kind);
    // 0 BMP, 1 JPEG, 2 PNG, 3 anything else or unreadable.
    static int CheckSkinFile(const QString &path);
};
