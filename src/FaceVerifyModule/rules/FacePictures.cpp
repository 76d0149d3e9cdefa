#include "FacePictures.h"

#include "PictureFile.h"
#include "ShownPicture.h"

#include <QPixmapCache>

QImage FacePictures::read(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    return PictureFile::read(path, PictureFile::photos(), shown, mode);
}

QPixmap FacePictures::pixmap(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    if (path.isEmpty())
        return QPixmap();
    const QString key = ShownPicture::cacheKeyOf(path, shown, mode);
    if (key.isEmpty())
        return QPixmap();
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap::fromImage(read(path, shown, mode));
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}
