#include "FacePictures.h"

#include "PictureFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>

QImage FacePictures::read(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    return PictureFile::read(path, PictureFile::photos(), shown, mode);
}

QPixmap FacePictures::pixmap(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    if (path.isEmpty())
        return QPixmap();
    // A picture written again under the same name is read again.
    const QFileInfo file(path);
    if (!file.exists())
        return QPixmap();
    const QString key = QStringLiteral("face:%1x%2:%3:%4:%5:%6")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(int(mode))
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size())
                            .arg(path);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap::fromImage(read(path, shown, mode));
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}
