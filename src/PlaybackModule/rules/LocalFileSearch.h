// Finds the pictures or recordings the client keeps of one channel within a
// time range: exactly "<device>_<channel from 0>_" names, suffixes in any
// case, no links, each file by the time in its name (else its modification
// time), both bounds included.
#pragma once

#include "RecordSearchCond.h"

#include <QDateTime>
#include <QStringList>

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

    // Pictures from the picture folder; videos from the video folder, then
    // the download folder; nothing for another media kind.
    static QStringList find(const RecordSearchCond &cond, const Folders &folders);
    // One folder, in name order; a missing folder gives nothing.
    static QStringList listFolder(const QString &folder, const QString &prefix, int media,
                                  const QDateTime &begin, const QDateTime &end);
};
