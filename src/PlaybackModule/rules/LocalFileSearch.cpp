#include "LocalFileSearch.h"

#include "GlobalDataCenter.h"
#include "LocalMediaFile.h"
#include "MediaFiles.h"

#include <QFileInfo>

LocalFileSearch::Folders LocalFileSearch::configuredFolders()
{
    GlobalDataCenter *g = GlobalDataCenter::instance();
    return {g->getCaptureDir(), g->getVideoDir(), g->getDownloadDir()};
}

LocalFileSearch::FileTime LocalFileSearch::creationTime()
{
    return &LocalMediaFile::creationTime;
}

QStringList LocalFileSearch::find(const RecordSearchCond &cond, const Folders &folders, const FileTime &fileTime)
{
    const QString prefix = LocalMediaFile::channelPrefix(cond.deviceId, cond.channel);
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(cond.beginTime);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(cond.endTime);
    if (cond.flagB == Pictures)
        return listFolder(folders.capture, prefix, Pictures, begin, end, fileTime);
    if (cond.flagB == Videos)
        return listFolder(folders.video, prefix, Videos, begin, end, fileTime)
               + listFolder(folders.download, prefix, Videos, begin, end, fileTime);
    return QStringList();
}

QStringList LocalFileSearch::listFolder(const QString &folder, const QString &prefix, int media,
                                        const QDateTime &begin, const QDateTime &end, const FileTime &fileTime)
{
    QStringList out;
    if (!fileTime)
        return out;
    for (const QString &path : MediaFiles::ListMediaFiles(folder, prefix, media)) {
        const QDateTime written = fileTime(QFileInfo(path));
        if (!written.isValid())
            continue;
        // The range is in whole seconds: a file written during its last
        // second is inside.
        const QDateTime t = QDateTime::fromSecsSinceEpoch(written.toSecsSinceEpoch());
        if (t >= begin && t <= end)
            out.append(path);
    }
    return out;
}
