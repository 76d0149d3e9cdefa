/*
 * Keeps one JPEG per person id below a root folder fixed at construction, so writing again for an
 * id replaces its earlier photo. Paths are worked out anew on each call, and a removal first
 * checks where the file really lies on disk.
 */
#include "PersonPhotos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PersonPhotos::PersonPhotos(const QString &root)
    : m_root(root.isEmpty() ? QDir::currentPath() : root)
{
}

QString PersonPhotos::folder() const
{
    return QDir(m_root).absoluteFilePath(QStringLiteral("facedb"));
}

QString PersonPhotos::pathOf(int personId) const
{
    return QDir(folder()).filePath(QStringLiteral("%1.jpg").arg(personId));
}

QString PersonPhotos::write(int personId, const QImage &picture) const
{
    if (picture.isNull() || personId < 1)
        return QString();
    const QString dir = folder();
    if (!QFileInfo(dir).isDir()) {
        if (!QDir().mkpath(dir))
            return QString();
        // The faces of the persons are nobody else's business.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString path = pathOf(personId);
    return picture.save(path, "JPG") ? path : QString();
}

bool PersonPhotos::remove(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // The canonical path is empty when the folder does not exist; the removal is then refused
    // before any comparison with it.
    const QString dir = QFileInfo(folder()).canonicalFilePath();
    // canonicalPath resolves links, so a path that leads outside is refused.
    if (dir.isEmpty() || !file.exists() || file.canonicalPath() != dir || !file.isFile())
        return false;
    return QFile::remove(file.canonicalFilePath());
}
