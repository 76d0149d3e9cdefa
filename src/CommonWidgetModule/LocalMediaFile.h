// What the client reads from the pictures and recordings it keeps on disk:
// names "<device>_<channel from 0>_<yyyyMMddhhmmss>[_<more>].<suffix>", the
// 16-byte trailer of a recording, and the name of a saved copy.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QFileInfo;
class QStringList;

class LocalMediaFile
{
public:
    enum { TrailerSize = 16 };

    // The number after the colon of a recording's 16-byte trailer.
    static bool trailerValue(const QByteArray &trailer, int *value);
    // The trailer's number of a file; fallback when the file is shorter than
    // a trailer, unreadable or has none.
    static int trailerValueOf(const QString &path, int fallback);
    // Device id and channel (from 1) of a base name "<device>_<channel from
    // 0>_..."; false (outputs untouched) without both numbers.
    static bool fileChannel(const QString &baseName, int *deviceId, int *channel);
    // The time written in a base name, invalid when there is none.
    static QDateTime nameTime(const QString &baseName);
    // When the file was written on this computer (a recording of an earlier
    // day downloaded today was written today): its creation time, or its
    // modification time where the file system keeps no creation time.
    static QDateTime creationTime(const QFileInfo &file);
    // The start of every name of a channel (counted from 1): "<device>_<channel from 0>_".
    static QString channelPrefix(int deviceId, int channel);
    // ".dav", whatever its case.
    static bool isVideo(const QString &path);
    // The copy's path for the name the operator chose: the chosen folder and
    // "<device>_<channel from 0>_<chosen base name>.<chosen suffix>", so that
    // a later search finds it; empty when the source has no such numbers.
    static QString copyTarget(const QString &source, const QString &chosen);
    // The real path of a file, or empty when it does not exist.
    static QString canonical(const QString &path);
    // Whether the real path of an existing file lies inside one of the
    // folders (links resolved on both sides).
    static bool liesInside(const QString &path, const QStringList &folders);
};
