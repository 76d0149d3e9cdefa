/*
 * Carries the download side's calls to the bridge, the log store and the device directory, and
 * turns the bridge's device notices into recordAnswered. The bridge and the store are looked up
 * anew on each call; while one is missing, commands do nothing and queries return an empty, zero
 * or false result.
 */
#include "CCommonDownloadPort.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "GlobalDataCenter.h"
#include "GroupChannelRecord.h"
#include "HeldNotice.h"
#include "RecordNoticeView.h"
#include "LogDBInfo.h"
#include "SqlLogDatabase.h"

#include <QFile>

namespace {
// GroupChannelRecord::style of a video input.
const int kVideoInput = 1;
}

CCommonDownloadPort::CCommonDownloadPort()
{
    if (CCommon *c = CCommon::existingInstance())
        connect(c, &CCommon::signalDeviceNotice, this, &CCommonDownloadPort::onNotice);
}

// Nothing is filtered by device or channel here, so receivers have to pick out the answers that
// concern them.
void CCommonDownloadPort::onNotice(void *notice)
{
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit recordAnswered(RecordNoticeView(n)); });
}

bool CCommonDownloadPort::channelPlaybackOpen(int deviceId, int channel)
{
    CCommon *c = CCommon::existingInstance();
    // Starting from zero makes a missing bridge read as "no playback open".
    int playing = 0, playback = 0, recording = 0, talking = 0;
    if (c)
        c->GetChannelState(deviceId, channel, 0, &playing, &playback, &recording, &talking);
    return playback > 0;
}

void CCommonDownloadPort::stopChannelPlayback(int deviceId, int channel)
{
    // The arguments after the channel are window 0, flag 1 and stream 0.
    if (CCommon *c = CCommon::existingInstance())
        c->StopPlayback(deviceId, channel, 0, 1, 0);
}

void CCommonDownloadPort::startDownload(int deviceId, int channel, const RecordAttribute &range,
                                        const QString &folder, int param)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StartDownload(deviceId, channel, &range, folder, param);
}

void CCommonDownloadPort::stopDownload(int deviceId, int channel, const RecordAttribute &range)
{
    if (CCommon *c = CCommon::existingInstance())
        c->StopDownload(deviceId, channel, &range);
}

QString CCommonDownloadPort::userName()
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetUserName() : QString();
}

int CCommonDownloadPort::userRight()
{
    CCommon *c = CCommon::existingInstance();
    return c ? c->GetUserRight() : 0;
}

void CCommonDownloadPort::addOperationLog(LogDBInfo &log)
{
    if (SqlLogDatabase *store = SqlLogDatabase::instance())
        store->addLog(log);
}

void CCommonDownloadPort::storeDownload(DownloadDBInfo &row)
{
    if (SqlLogDatabase *store = SqlLogDatabase::instance())
        store->addDownload(row);
}

// Returns copies, so the caller has nothing to free.
QList<DownloadDBInfo> CCommonDownloadPort::storedDownloads()
{
    QList<DownloadDBInfo> rows;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    if (!store)
        return rows;
    DownloadDBInfo all;
    DownloadDBInfo *found = nullptr;
    int count = 0;
    store->queryDownloads(all, &found, &count);
    for (int i = 0; found && i < count; ++i)
        rows << found[i];
    // The store allocated the array and has to release it, with the same count; the rows must be
    // copied out before this.
    store->freeBuffer(found, count);
    return rows;
}

bool CCommonDownloadPort::deleteStoredDownload(const DownloadDBInfo &row)
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    return store && store->deleteDownload(row);
}

QString CCommonDownloadPort::channelName(int deviceId, int channel)
{
    GroupChannelRecord record;
    CDevManager *devices = CDevManager::existingInstance();
    if (!devices || !devices->getChannel(deviceId, channel, kVideoInput, &record))
        return QString();
    return record.name;
}

QString CCommonDownloadPort::downloadFolder()
{
    return GlobalDataCenter::instance()->getDownloadDir();
}

// A file that is already gone counts as removed, so deleting twice succeeds.
bool CCommonDownloadPort::removeFile(const QString &path)
{
    if (!QFile::exists(path))
        return true;
    // Windows refuses to delete a read-only file, so write permission is set first. Its result is
    // not checked; only the removal decides the return value.
    QFile::setPermissions(path, QFile::WriteOwner);
    return QFile::remove(path);
}
