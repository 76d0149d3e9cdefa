// The pictures of the shown map's hot zones, read ahead on a thread, so a
// jump to a hot zone (an alarm's, or a double-click) reads no file before the
// hot zone shows: a small copy is kept per hot zone and stands in for the
// picture while the picture itself is read on the thread.
#pragma once

#include "MapPicture.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

class MapPictureReadAhead : public QObject
{
    Q_OBJECT
public:
    // Copies kept at most, each with its longer side at most CopySide pixels.
    enum { KeptCopies = 64, CopySide = 640 };

    explicit MapPictureReadAhead(QObject *parent = nullptr);
    ~MapPictureReadAhead() override;

    // Reads copies of these pictures unless they are kept or being read.
    void readCopies(const QStringList &paths);
    // The kept copy standing in for the picture; null when none is ready.
    MapPicture standIn(const QString &path) const;
    // Reads the whole picture; pictureRead follows on this object's thread.
    void readFull(const QString &path);
    // Reads the picture scaled to 'size' (a parent map's thumbnail, shown
    // by a hot zone opened directly); thumbnailRead follows on this
    // object's thread, with a null image when it cannot be read.
    void readThumbnail(const QString &path, const QSize &size);
    // Waits for every read started (tests and measurements); the answers
    // of full reads still come through the event loop.
    void waitForDone();

signals:
    void pictureRead(const QString &path, const MapPicture &picture);
    void thumbnailRead(const QString &path, const QImage &thumbnail);

private:
    struct Copy
    {
        QImage image;
        QSize size;  // the picture's own
    };

    mutable QMutex m_lock;
    QHash<QString, Copy> m_copies;  // by MapPictureCache::keyOf, under m_lock
    QStringList m_asked;            // keys of copies read or being read, oldest first
    QSet<QString> m_fullReads;      // keys being read whole
    QSet<QString> m_thumbnailReads; // keys being read as thumbnails
    QThreadPool m_pool;
};
