/*
 * Keeps pictures under a key made of path, time and size, and drops those used longest ago. m_used
 * and m_pictures hold the same keys, so both change together.
 */
#include "MapPictureCache.h"

#include <QDateTime>
#include <QFileInfo>

QString MapPictureCache::keyOf(const QString &path)
{
    const QFileInfo file(path);
    return path + QLatin1Char('|') + QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|')
           + QString::number(file.size());
}

MapPicture MapPictureCache::picture(const QString &path)
{
    const QString key = keyOf(path);
    // Taken out here and appended again below, a found key becomes the latest.
    m_used.removeOne(key);
    auto it = m_pictures.constFind(key);
    if (it != m_pictures.constEnd()) {
        m_used.append(key);
        return it.value();
    }
    const MapPicture read = MapPicture::read(path);
    // A missing or broken file is tried again next time.
    if (!read.isNull())
        put(path, read);
    return read;
}

void MapPictureCache::put(const QString &path, const MapPicture &picture)
{
    const QString key = keyOf(path);
    m_used.removeOne(key);
    m_pictures.remove(key);
    const auto keptBytes = [this] {
        qint64 sum = 0;
        for (const MapPicture &kept : qAsConst(m_pictures))
            sum += kept.bytes();
        return sum;
    };
    // With 512 MB allowed and two pictures of 200 MB kept, a third of 200 MB pushes out the
    // oldest. The loop ends once nothing is kept, so an oversized picture stays alone.
    while (!m_used.isEmpty() && (m_used.size() >= Kept || keptBytes() + picture.bytes() > m_keptBytes))
        m_pictures.remove(m_used.takeFirst());
    m_pictures.insert(key, picture);
    m_used.append(key);
}
