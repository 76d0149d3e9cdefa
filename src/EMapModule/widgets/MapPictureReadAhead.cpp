/*
 * Decodes pictures on a pool of two threads and hands the results to the object's own thread.
 * Small copies go into m_copies, which both sides touch under m_lock, and are fetched with
 * standIn. Full pictures and thumbnails come back as queued calls that emit the signals. The sets
 * and the list of asked keys have no lock: they are used only on the object's thread, so the
 * public methods that change them must be called there.
 */
#include "MapPictureReadAhead.h"

#include "MapPictureCache.h"
#include "PictureFile.h"

#include <QMutexLocker>

namespace {

// A picture read whole goes before the copies still waiting.
const int kFullReadPriority = 1;

}  // namespace

MapPictureReadAhead::MapPictureReadAhead(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(2);
}

MapPictureReadAhead::~MapPictureReadAhead()
{
    // No read may reach this object once it has gone.
    m_pool.clear();
    m_pool.waitForDone();
}

void MapPictureReadAhead::readCopies(const QStringList &paths)
{
    QSet<QString> wanted;
    for (const QString &path : paths) {
        const QString key = MapPictureCache::keyOf(path);
        wanted.insert(key);
        if (m_asked.contains(key))
            continue;
        // Copies of other maps' hot zones make room, oldest first.
        for (int i = 0; m_asked.size() >= KeptCopies && i < m_asked.size();) {
            if (wanted.contains(m_asked.at(i))) {
                ++i;
                continue;
            }
            const QMutexLocker locked(&m_lock);
            m_copies.remove(m_asked.takeAt(i));
        }
        if (m_asked.size() >= KeptCopies)
            return;
        m_asked.append(key);
        m_pool.start([this, path, key] {
            QSize size;
            const QImage copy =
                PictureFile::read(path, PictureFile::maps(), QSize(CopySide, CopySide), Qt::KeepAspectRatio, nullptr, &size);
            if (copy.isNull())
                return;
            // Locked only for the insert: holding it while decoding would make standIn wait for
            // the file.
            const QMutexLocker locked(&m_lock);
            m_copies.insert(key, Copy{copy, size});
        });
    }
}

MapPicture MapPictureReadAhead::standIn(const QString &path) const
{
    const QString key = MapPictureCache::keyOf(path);
    // Held until the return, because the iterator points into the hash that a reading thread may
    // change.
    const QMutexLocker locked(&m_lock);
    const auto it = m_copies.constFind(key);
    return it == m_copies.constEnd() ? MapPicture() : MapPicture::standIn(it->image, it->size);
}

void MapPictureReadAhead::readFull(const QString &path)
{
    const QString key = MapPictureCache::keyOf(path);
    if (m_fullReads.contains(key))
        return;
    m_fullReads.insert(key);
    m_pool.start(
        [this, path, key] {
            // Only images are made here; the pixmaps are made in the queued call, on the object's
            // thread.
            QVector<QImage> levels = MapPicture::readLevels(path);
            // Moved on, the decoded images become the pictures without a
            // copy of a few hundred megabytes on the GUI thread.
            QMetaObject::invokeMethod(
                this,
                [this, path, key, levels = std::move(levels)]() mutable {
                    // Removed before the signal, so a slot may ask for the same file again. A
                    // failed read also clears its key but emits nothing.
                    m_fullReads.remove(key);
                    const MapPicture picture = MapPicture::fromLevels(std::move(levels));
                    if (!picture.isNull())
                        emit pictureRead(path, picture);
                },
                Qt::QueuedConnection);
        },
        kFullReadPriority);
}

void MapPictureReadAhead::readThumbnail(const QString &path, const QSize &size)
{
    const QString key = MapPictureCache::keyOf(path);
    if (m_thumbnailReads.contains(key))
        return;
    m_thumbnailReads.insert(key);
    m_pool.start(
        [this, path, key, size] {
            const QImage thumbnail = PictureFile::read(path, PictureFile::maps(), size, Qt::IgnoreAspectRatio);
            QMetaObject::invokeMethod(
                this,
                [this, path, key, thumbnail] {
                    m_thumbnailReads.remove(key);
                    // Emitted for a null image too, unlike pictureRead, so the receiver learns of
                    // a failed read.
                    emit thumbnailRead(path, thumbnail);
                },
                Qt::QueuedConnection);
        },
        kFullReadPriority);
}

void MapPictureReadAhead::waitForDone()
{
    m_pool.waitForDone();
}
