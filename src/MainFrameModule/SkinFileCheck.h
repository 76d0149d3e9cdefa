#pragma once

#include <QString>

// Recognises a skin picture by its first bytes, so a file whose content does
// not match its name is refused before it is copied or applied.
class SkinFileCheck
{
public:
    enum Type { Bmp = 0, Jpeg = 1, Png = 2, Unknown = 3 };

    // By the file's signature; Unknown also for an empty path or an unreadable file.
    static int pictureType(const QString &path);
    // "BMP", "JPG", "PNG"; empty for Unknown.
    static QString typeName(int type);
    // True when the content's type name equals the file's suffix, ignoring case
    // (so a JPEG picture must be named .jpg).
    static bool matchesSuffix(const QString &path);
};
