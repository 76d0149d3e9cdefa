// A map picture decoded once, with copies of half the size each down to a
// small one, so a view far out draws from few pixels and the overview and
// thumbnails never scale the full picture.
#pragma once

#include "PictureFile.h"

#include <QPixmap>
#include <QString>
#include <QVector>

class MapPicture
{
public:
    // Copies are made while the longer side stays at least this long.
    enum { SmallestSide = 256 };

    MapPicture() = default;
    explicit MapPicture(QImage full);
    // Reads the file; a null picture when it is missing or not a picture.
    static MapPicture read(const QString &path);
    // The full picture and its copies as images (any thread may make them).
    static QVector<QImage> levelsOf(QImage full);
    static QVector<QImage> readLevels(const QString &path, PictureFile::Refusal *why = nullptr);
    // Images given up (moved in) become the pictures without a copy.
    static MapPicture fromLevels(QVector<QImage> levels);
    // A smaller copy standing for a picture of this size until the picture
    // itself is read: drawn over the picture's whole area at every scale.
    static MapPicture standIn(const QImage &copy, const QSize &size);
    // The same of a copy already made (shared, so drawn from the same pixmap).
    static MapPicture standIn(const QPixmap &copy, const QSize &size);
    // A plain stand-in for a picture whose file is large enough to be read
    // on a thread (ReadAside pixels or more, as its header gives them);
    // null for a smaller one, read at once, or a file that is refused.
    static MapPicture waitingFor(const QString &path);
    enum { ReadAside = 2048 * 2048 };

    bool isNull() const { return m_levels.isEmpty(); }
    bool isStandIn() const { return !isNull() && m_levels.first().size() != m_size; }
    QSize size() const { return m_size; }
    QPixmap full() const { return isNull() ? QPixmap() : m_levels.first(); }
    int levelCount() const { return m_levels.size(); }
    // The smallest copy with at least one pixel per pixel on the screen
    // when the full picture is drawn at this scale.
    QPixmap levelFor(double scale) const;
    // The smallest copy at least this large (the full picture if none).
    QPixmap atLeast(const QSize &size) const;
    qint64 bytes() const;

    // Which copy (0: the full picture, each next one half as large) serves a
    // scale, out of this many.
    static int levelIndex(double scale, int levels);

private:
    QVector<QPixmap> m_levels;
    QSize m_size;
};
