#include "MapPicture.h"

#include <QImageReader>

#include <cmath>

MapPicture::MapPicture(QImage full)
{
    if (full.isNull())
        return;
    QImage level = std::move(full);
    while (true) {
        const QSize half = level.size() / 2;
        QImage next;
        if (qMax(half.width(), half.height()) >= SmallestSide && !half.isEmpty())
            next = level.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_levels.append(QPixmap::fromImage(std::move(level)));
        if (next.isNull())
            break;
        level = std::move(next);
    }
}

MapPicture MapPicture::read(const QString &path)
{
    QImageReader reader(path);
    return MapPicture(reader.read());
}

int MapPicture::levelIndex(double scale, int levels)
{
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
    return m_levels.at(levelIndex(scale, m_levels.size()));
}

QPixmap MapPicture::atLeast(const QSize &size) const
{
    for (int i = m_levels.size() - 1; i > 0; --i)
        if (m_levels.at(i).width() >= size.width() && m_levels.at(i).height() >= size.height())
            return m_levels.at(i);
    return full();
}

qint64 MapPicture::bytes() const
{
    qint64 sum = 0;
    for (const QPixmap &p : m_levels)
        sum += qint64(p.width()) * p.height() * qMax(1, p.depth() / 8);
    return sum;
}
