#include "LocalFileSearch.h"

#include "CCommon.h"
#include "GlobalDataCenter.h"
#include "LocalMediaFile.h"

#include <QFileInfo>

LocalFileSearch::Folders LocalFileSearch::configuredFolders()
{
    GlobalDataCenter *g = GlobalDataCenter::instance();
    return {g->getCaptureDir(), g->getVideoDir(), g->getDownloadDir()};
}

QStringList LocalFileSearch::find(const RecordSearchCond &cond, const Folders &folders)
{
    const QString prefix = LocalMediaFile::channelPrefix(cond.deviceId, cond.channel);
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(cond.beginTime);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(cond.endTime);
    if (cond.flagB == Pictures)
        return listFolder(folders.capture, prefix, Pictures, begin, end);
    if (cond.flagB == Videos)
        return listFolder(folders.video, prefix, Videos, begin, end)
               + listFolder(folders.download, prefix, Videos, begin, end);
    return QStringList();
}

QStringList LocalFileSearch::listFolder(const QString &folder, const QString &prefix, int media,
                                        const QDateTime &begin, const QDateTime &end)
{
    QStringList out;
    for (const QString &path : CCommon::ListMediaFiles(folder, prefix, media)) {
        const QDateTime t = LocalMediaFile::fileTime(QFileInfo(path));
        if (t.isValid() && t >= begin && t <= end)
            out.append(path);
    }
    return out;
}
