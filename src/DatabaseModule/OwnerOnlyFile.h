#ifndef OWNERONLYFILE_H
#define OWNERONLYFILE_H

#include <QByteArray>
#include <QString>

// Files that hold local data or keys: created readable and writable by the
// owner only (0600), never through a link.
class OwnerOnlyFile
{
public:
    // Creates an empty file of mode 0600 when none exists; an existing file is
    // left as it is. True when the path names a regular file afterwards.
    static bool ensureExists(const QString &path);

    // Writes a new file of mode 0600 holding bytes; fails when the path exists.
    static bool createWith(const QString &path, const QByteArray &bytes);

    // Reads a whole regular file of at most maxBytes; a null array on failure.
    static QByteArray read(const QString &path, qint64 maxBytes);

    // True when the path names a regular file whose group and other bits are clear.
    static bool isOwnerOnly(const QString &path);
};

#endif
