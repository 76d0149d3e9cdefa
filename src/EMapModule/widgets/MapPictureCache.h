// The map pictures read lately, so moving between a map and its hot zones,
// or an alarm's jump, never reads a picture again. A picture is read again
// once its file changes.
#pragma once

#include "MapPicture.h"

#include <QHash>
#include <QStringList>

class MapPictureCache
{
public:
    // Pictures kept: the shown map, its parent and the maps seen just before,
    // within a bound on their bytes (a site plan at the bound takes a third
    // of a gigabyte with its copies); the latest picture stays whatever its
    // size.
    enum { Kept = 4 };
    static constexpr qint64 KeptBytes = qint64(512) * 1024 * 1024;

    explicit MapPictureCache(qint64 keptBytes = KeptBytes) : m_keptBytes(keptBytes) {}

    // The picture of the file, read only when it is not kept.
    MapPicture picture(const QString &path);
    // Keeps a picture read elsewhere (on a thread) as if read here.
    void put(const QString &path, const MapPicture &picture);
    bool holds(const QString &path) const { return m_pictures.contains(keyOf(path)); }
    // The file's path with its time and size: a changed file gets a new key.
    static QString keyOf(const QString &path);

private:
    QHash<QString, MapPicture> m_pictures;
    QStringList m_used;  // keys, the latest last
    qint64 m_keptBytes;
};
