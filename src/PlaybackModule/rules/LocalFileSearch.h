// Finds the pictures or recordings the client keeps of one channel within a
// time range: exactly "<device>_<channel from 0>_" names, suffixes in any
// case, no links, each file by when it was written here (not by the time in
// its name: a clip of an earlier day downloaded today belongs to today),
// both bounds included to the second.
#pragma once

#include "RecordSearchCond.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

class QFileInfo;

class LocalFileSearch
{
public:
    enum Media { Videos = 1, Pictures = 2 };

    struct Folders
    {
        QString capture;
        QString video;
        QString download;
    };
    // The configured folders of the program.
    static Folders configuredFolders();

    // When a file was written; the file system's creation time unless
    // tests give another. Called on the search's own thread.
    using FileTime = std::function<QDateTime(const QFileInfo &)>;
    static FileTime creationTime();

    // Pictures from the picture folder; videos from the video folder, then
    // the download folder; nothing for another media kind.
    static QStringList find(const RecordSearchCond &cond, const Folders &folders,
                            const FileTime &fileTime = creationTime());
    // One folder, in name order; a missing folder gives nothing.
    static QStringList listFolder(const QString &folder, const QString &prefix, int media,
                                  const QDateTime &begin, const QDateTime &end,
                                  const FileTime &fileTime = creationTime());
};
