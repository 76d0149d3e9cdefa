#include "MediaFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList MediaFiles::ListMediaFiles(const QString &folder, const QString &prefix, int kind)
{
    QStringList out;
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return out;
    const QStringList pictures = {"bmp", "jpg", "png"};
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &f : entries) {
        if (!f.baseName().startsWith(prefix))
            continue;
        const QString suffix = f.suffix().toLower();
        const bool match = kind == 2 ? pictures.contains(suffix) : suffix == QLatin1String("dav");
        if (match)
            out.append(f.absoluteFilePath());
    }
    return out;
}

int MediaFiles::CheckSkinFile(const QString &path)
{
    if (path.isEmpty())
        return 3;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray head = f.read(8);
    if (head.startsWith("BM"))
        return 0;
    if (head.startsWith("\xFF\xD8"))
        return 1;
    if (head == QByteArray("\x89PNG\r\n\x1A\n", 8))
        return 2;
    return 3;
}
