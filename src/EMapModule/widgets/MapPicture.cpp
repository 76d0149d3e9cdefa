#include "MapPicture.h"

#include <QPixmapCache>

#include <cmath>

MapPicture::MapPicture(QImage full) : MapPicture(fromLevels(levelsOf(std::move(full)))) {}

QVector<QImage> MapPicture::levelsOf(QImage full)
{
    QVector<QImage> levels;
    if (full.isNull())
        return levels;
    QImage level = std::move(full);
    while (true) {
        // A picture of 4000 x 1000 gets copies of 2000 x 500, 1000 x 250 and 500 x 125; the next
        // would be 250 wide, below SmallestSide. The copy is scaled before the level is moved into
        // the list, which leaves 'level' empty.
        const QSize half = level.size() / 2;
        QImage next;
        if (qMax(half.width(), half.height()) >= SmallestSide && !half.isEmpty())
            next = level.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        levels.append(std::move(level));
        if (next.isNull())
            break;
        level = std::move(next);
    }
    return levels;
}

QVector<QImage> MapPicture::readLevels(const QString &path, PictureFile::Refusal *why)
{
    return levelsOf(PictureFile::read(path, PictureFile::maps(), QSize(), Qt::KeepAspectRatio, why));
}

MapPicture MapPicture::fromLevels(QVector<QImage> levels)
{
    MapPicture picture;
    for (QImage &level : levels)
        picture.m_levels.append(QPixmap::fromImage(std::move(level)));
    if (!picture.isNull())
        picture.m_size = picture.m_levels.first().size();
    return picture;
}

MapPicture MapPicture::standIn(const QImage &copy, const QSize &size)
{
    return standIn(copy.isNull() ? QPixmap() : QPixmap::fromImage(copy), size);
}

MapPicture MapPicture::standIn(const QPixmap &copy, const QSize &size)
{
    MapPicture picture;
    if (copy.isNull() || size.isEmpty())
        return picture;
    picture.m_levels.append(copy);
    picture.m_size = size;
    return picture;
}

MapPicture MapPicture::waitingFor(const QString &path)
{
    const QSize size = PictureFile::probe(path, PictureFile::maps());
    // The product is taken in 64 bits, as the sides come from the file's header. 2048 x 2048
    // pixels are just enough to wait for.
    if (!size.isValid() || qint64(size.width()) * size.height() < ReadAside)
        return MapPicture();
    // One plain pixel shared by every picture waiting: a map shown again
    // while its picture is still read draws from the same stand-in.
    const QString key = QStringLiteral("emap-plain-stand-in");
    QPixmap plain;
    if (!QPixmapCache::find(key, &plain)) {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(QColor(0xd8, 0xd8, 0xd8));
        plain = QPixmap::fromImage(pixel);
        QPixmapCache::insert(key, plain);
    }
    return standIn(plain, size);
}

MapPicture MapPicture::read(const QString &path)
{
    return fromLevels(readLevels(path));
}

int MapPicture::levelIndex(double scale, int levels)
{
    // Written as !(scale > 0), the test also catches a NaN, which would otherwise reach the
    // logarithm.
    if (levels < 1 || !(scale > 0) || scale >= 1)
        return 0;
    // Copy k holds 2^-k of the full picture's pixels a side.
    const int k = int(std::floor(-std::log2(scale)));
    return qBound(0, k, levels - 1);
}

QPixmap MapPicture::levelFor(double scale) const
{
    if (isNull())
        return QPixmap();
    if (isStandIn())
        return m_levels.first();
    return m_levels.at(levelIndex(scale, m_levels.size()));
}

QPixmap MapPicture::atLeast(const QSize &size) const
{
    // Searched from the smallest up; both sides must be large enough. Level 0 is left to the
    // fallback, which is returned even when it is smaller than asked.
    for (int i = m_levels.size() - 1; i > 0; --i)
        if (m_levels.at(i).width() >= size.width() && m_levels.at(i).height() >= size.height())
            return m_levels.at(i);
    return full();
}

qint64 MapPicture::bytes() const
{
    // Counted in 64 bits, since 20000 x 30000 pixels of 4 bytes already exceed an int.
    qint64 sum = 0;
    for (const QPixmap &p : m_levels)
        sum += qint64(p.width()) * p.height() * qMax(1, p.depth() / 8);
    return sum;
}
