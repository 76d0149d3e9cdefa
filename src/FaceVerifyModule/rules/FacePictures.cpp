#include "FacePictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

QImage FacePictures::read(const QString &path, const QSize &shown, Qt::AspectRatioMode mode)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && shown.isValid()) {
        const QSize target = mode == Qt::IgnoreAspectRatio ? shown : full.scaled(shown, mode);
        if (mode == Qt::IgnoreAspectRatio || target.width() < full.width())
            reader.setScaledSize(target);
    }
    return reader.read();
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
