// The library pictures a face server once left in the store folder under a
// target's id ("<id>.jpg", ".png", ".bmp"). The id comes from outside: it
// names a file only when it is a plain name, and a file goes only when the
// store folder is set and the file's real path lies inside it (never through
// a link).
#pragma once

#include <QString>
#include <QStringList>

class TargetPictureFiles
{
public:
    enum { MaxIdLength = 63 };

    // Letters, digits, '-', '_' and '.', at most 63 characters, not "." or
    // "..", no "..", no separator.
    static bool isPlainId(const QString &targetId);
    // The files removed (their paths); none when the id or folder is refused.
    static QStringList remove(const QString &storeFolder, const QString &targetId);
};
