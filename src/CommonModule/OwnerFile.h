#ifndef OWNERFILE_H
#define OWNERFILE_H

#include <QByteArray>
#include <QString>

// Rewriting small files of the working directory that only the operator's
// account may read: created with mode 0600, never through a link.
class OwnerFile
{
public:
    // Truncates (or creates) the file and writes bytes.
    static bool replace(const QString &path, const QByteArray &bytes);
    // The file's permission bits, or -1 when it cannot be examined.
    static int mode(const QString &path);
};

#endif
