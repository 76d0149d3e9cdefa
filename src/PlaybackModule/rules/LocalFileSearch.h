// Finds the pictures or recordings the client keeps of one channel within a
// time range: exactly "<device>_<channel from 0>_" names, suffixes in any
// case, no links, each file by when it was written here (not by the time in
// its name: a clip of an earlier day downloaded today belongs to today),
// both bounds included to the second.
#pragma once

#include "LocalFileList.h"
#include "RecordSearchCond.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>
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

    // Takes the rows found so far, in the order of the search; called on
    // the thread that scans.
    using Deliver = std::function<void(const LocalFileList &slice)>;
    struct Scan
    {
        FileTime fileTime = creationTime();
        // Rows handed on together; the last slice may be shorter.
        int sliceRows = LocalFileList::BlockRows;
        Deliver deliver;
        // Set from another thread: the scan stops at the next file and
        // hands on nothing more.
        const std::atomic<bool> *cancelled = nullptr;
    };

    // Pictures from the picture folder; videos from the video folder, then
    // the download folder; nothing for another media kind.
    static QStringList find(const RecordSearchCond &cond, const Folders &folders,
                            const FileTime &fileTime = creationTime());
    // The same rows, compact and a slice at a time; the memory it holds
    // besides them is the matching names of one folder.
    static void scan(const RecordSearchCond &cond, const Folders &folders, const Scan &how);
    // One folder, in name order; a missing folder gives nothing.
    static QStringList listFolder(const QString &folder, const QString &prefix, int media,
                                  const QDateTime &begin, const QDateTime &end,
                                  const FileTime &fileTime = creationTime());

private:
    // Adds the folder's rows to `slice`, handing each full slice on; false
    // once cancelled.
    static bool scanFolder(const QString &folder, const QString &prefix, int media, qint64 beginMs, qint64 endMs,
                           const Scan &how, LocalFileList *slice);
    static QStringList paths(const LocalFileList &rows);
};
