/*
 * Tells a picture's type from the leading bytes and compares that type's name with the file's
 * suffix.
 */
#include "SkinFileCheck.h"

#include <QFile>
#include <QFileInfo>

int SkinFileCheck::pictureType(const QString &path)
{
    if (path.isEmpty())
        return Unknown;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unknown;
    const QByteArray head = file.read(8);
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    if (head.startsWith("BM"))
        return Bmp;
    if (head.startsWith("\xFF\xD8"))
        return Jpeg;
    // A file shorter than eight bytes yields fewer, so it can still match the two-byte signatures
    // but not this one.
    if (head == png)
        return Png;
    return Unknown;
}

QString SkinFileCheck::typeName(int type)
{
    switch (type) {
    case Bmp: return QStringLiteral("BMP");
    case Jpeg: return QStringLiteral("JPG");
    case Png: return QStringLiteral("PNG");
    default: return QString();
    }
}

bool SkinFileCheck::matchesSuffix(const QString &path)
{
    const QString name = typeName(pictureType(path));
    // The empty name is ruled out first; otherwise an unknown file without a suffix would compare
    // equal.
    return !name.isEmpty() && name.compare(QFileInfo(path).suffix(), Qt::CaseInsensitive) == 0;
}
