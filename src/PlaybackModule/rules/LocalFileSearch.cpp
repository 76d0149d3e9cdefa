/*
 * Lists a channel's media files from the configured folders whose write time lies in the asked
 * range. find and listFolder are wrappers that collect everything into one list; scan hands rows
 * on in slices. Both ways end in scanFolder, which first gathers the matching names of a folder,
 * sorts them, and only then asks the file system about each file. One slice is carried from folder
 * to folder, so a slice may mix rows of the video and the download folder.
 */
#include "LocalFileSearch.h"

#include "GlobalDataCenter.h"
#include "LocalMediaFile.h"
#include "MediaFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

bool isCancelled(const LocalFileSearch::Scan &how)
{
    // Relaxed order is enough: only the flag itself is read, and no other data is passed along
    // with it.
    return how.cancelled && how.cancelled->load(std::memory_order_relaxed);
}

} // namespace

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
    LocalFileList rows;
    Scan how;
    how.fileTime = fileTime;
    // With no slice limit in practice, the rows arrive in a single delivery, and append shares
    // their blocks instead of copying them.
    how.sliceRows = std::numeric_limits<int>::max();
    how.deliver = [&rows](const LocalFileList &slice) { rows.append(slice); };
    scan(cond, folders, how);
    return paths(rows);
}

void LocalFileSearch::scan(const RecordSearchCond &cond, const Folders &folders, const Scan &how)
{
    const QString prefix = LocalMediaFile::channelPrefix(cond.deviceId, cond.channel);
    // The condition holds seconds; widening to 64 bits before the multiplication avoids an
    // overflow.
    const qint64 beginMs = qint64(cond.beginTime) * 1000;
    const qint64 endMs = qint64(cond.endTime) * 1000;
    LocalFileList slice;
    bool going = true;
    if (cond.flagB == Pictures)
        going = scanFolder(folders.capture, prefix, Pictures, beginMs, endMs, how, &slice);
    else if (cond.flagB == Videos)
        going = scanFolder(folders.video, prefix, Videos, beginMs, endMs, how, &slice)
                && scanFolder(folders.download, prefix, Videos, beginMs, endMs, how, &slice);
    // Hands on the last, partly filled slice. After a cancel the rows still in it are dropped.
    if (going && !slice.isEmpty() && how.deliver)
        how.deliver(slice);
}

QStringList LocalFileSearch::listFolder(const QString &folder, const QString &prefix, int media,
                                        const QDateTime &begin, const QDateTime &end, const FileTime &fileTime)
{
    // No deliver function is set, so scanFolder never empties the list and all rows stay in it.
    LocalFileList rows;
    Scan how;
    how.fileTime = fileTime;
    how.sliceRows = std::numeric_limits<int>::max();
    scanFolder(folder, prefix, media, begin.toMSecsSinceEpoch(), end.toMSecsSinceEpoch(), how, &rows);
    return paths(rows);
}

bool LocalFileSearch::scanFolder(const QString &folder, const QString &prefix, int media, qint64 beginMs,
                                 qint64 endMs, const Scan &how, LocalFileList *slice)
{
    // A missing or unnamed folder counts as done, not as a failure, so scan goes on with the next
    // folder.
    if (!how.fileTime || folder.isEmpty() || !QDir(folder).exists())
        return !isCancelled(how);
    const QString root = QDir(folder).absolutePath();
    // The matching names back to back, then put in name order as the
    // folder's listing sorts them: no file object is kept per name.
    QString names;
    // Offsets instead of pointers, because names may move in memory while it grows.
    struct Span
    {
        int at;
        int size;
    };
    std::vector<Span> spans;
    QDirIterator it(root, QDir::Files | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (isCancelled(how))
            return false;
        const QString name = it.fileName();
        // The second test keeps the offsets within int; a name that would pass the limit is left
        // out.
        if (!MediaFiles::IsMediaName(name, prefix, media) || names.size() > std::numeric_limits<int>::max() - name.size())
            continue;
        spans.push_back({names.size(), name.size()});
        names += name;
    }
    // Used only once names is complete, as its views point into the buffer.
    const auto view = [&names](const Span &s) { return QStringView(names.constData() + s.at, s.size); };
    std::sort(spans.begin(), spans.end(),
              [&view](const Span &a, const Span &b) { return view(a).compare(view(b)) < 0; });
    const QString lead = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    for (const Span &s : spans) {
        if (isCancelled(how))
            return false;
        const QString name = view(s).toString();
        const QFileInfo info(lead + name);
        const QDateTime written = how.fileTime(info);
        if (!written.isValid())
            continue;
        // The range is in whole seconds: a file written during its last
        // second is inside.
        const qint64 t = written.toSecsSinceEpoch() * 1000;
        // A file written at 59.7 s has t at 59000 ms, so an end of 59 s still includes it.
        if (t < beginMs || t > endMs)
            continue;
        slice->append(root, name, info.size());
        if (slice->size() >= how.sliceRows && how.deliver) {
            // The receiver may keep the slice, as its blocks are shared. The list is then replaced
            // by a new one, so later rows go into blocks of their own.
            how.deliver(*slice);
            *slice = LocalFileList();
        }
    }
    return !isCancelled(how);
}

QStringList LocalFileSearch::paths(const LocalFileList &rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (int row = 0; row < rows.size(); ++row)
        out << rows.path(row);
    return out;
}
