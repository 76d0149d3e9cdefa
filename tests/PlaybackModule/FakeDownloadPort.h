// A plain download port: records the requests, keeps stored rows and
// operation-log rows in lists and files in a set.
#pragma once

#include "DownloadPort.h"
#include "LogDBInfo.h"
#include "Utf8Text.h"

#include <QSet>
#include <QStringList>

// Stands in for the download back end and keeps everything in memory. Requests to start or stop
// are appended to one list in call order, so a test can check their sequence, and nothing is
// transferred. Stored rows behave like a small table with running ids, and the remaining answers
// come from public fields that a test sets beforehand.
class FakeDownloadPort : public DownloadPort
{
public:
    struct Sent
    {
        QString what;   // "start", "stop", "stopPlayback"
        int deviceId;
        int channel;
        qint64 begin;
        qint64 end;
    };

    bool channelPlaybackOpen(int deviceId, int channel) override
    {
        return playing.contains(qMakePair(deviceId, channel));
    }
    void stopChannelPlayback(int deviceId, int channel) override
    {
        // Stopping playback has no time range, so both ends are 0. The channel also leaves the
        // playing set, and a later channelPlaybackOpen() answers false.
        sent.append({QStringLiteral("stopPlayback"), deviceId, channel, 0, 0});
        playing.remove(qMakePair(deviceId, channel));
    }
    void startDownload(int deviceId, int channel, const RecordAttribute &range, const QString &folder,
                       int) override
    {
        sent.append({QStringLiteral("start"), deviceId, channel, range.begin, range.end});
        // Folders are noted for starts alone, so their index counts the "start" entries and not
        // the entries of sent.
        folders << folder;
    }
    void stopDownload(int deviceId, int channel, const RecordAttribute &range) override
    {
        sent.append({QStringLiteral("stop"), deviceId, channel, range.begin, range.end});
    }
    QString userName() override { return QStringLiteral("ann"); }
    int userRight() override { return right; }
    void addOperationLog(LogDBInfo &log) override { logs << log; }
    void storeDownload(DownloadDBInfo &row) override
    {
        // Device, channel, start and stop together identify a row. A duplicate is dropped quietly,
        // and the caller's row keeps the id it came with.
        for (const DownloadDBInfo &r : qAsConst(stored))
            if (r.devid == row.devid && r.chanid == row.chanid && r.start == row.start && r.stop == row.stop)
                return;
        // The id is written into the caller's row before the copy is stored, so both carry the
        // same id and deleteStoredDownload() can find the row by it.
        row.id = ++lastId;
        stored << row;
    }
    QList<DownloadDBInfo> storedDownloads() override { return stored; }
    bool deleteStoredDownload(const DownloadDBInfo &row) override
    {
        for (int i = 0; i < stored.size(); ++i)
            if (stored.at(i).id == row.id) {
                stored.removeAt(i);
                return true;
            }
        return false;
    }
    QString channelName(int deviceId, int channel) override
    {
        // Channels of device 1 have names such as "Cam 2"; for other devices the name is empty.
        return deviceId == 1 ? QStringLiteral("Cam %1").arg(channel) : QString();
    }
    QString downloadFolder() override { return folder; }
    bool removeFile(const QString &path) override
    {
        // The path is just noted and success reported; no file on disk is touched.
        removed << path;
        return true;
    }

    QStringList what() const
    {
        QStringList out;
        for (const Sent &s : sent)
            out << QStringLiteral("%1 %2.%3").arg(s.what).arg(s.deviceId).arg(s.channel);
        return out;
    }
    int count(const QString &what) const
    {
        int n = 0;
        for (const Sent &s : sent)
            n += s.what == what;
        return n;
    }

    QList<Sent> sent;
    QStringList folders;
    QSet<QPair<int, int>> playing;
    QList<LogDBInfo> logs;
    QList<DownloadDBInfo> stored;
    QStringList removed;
    QString folder = QStringLiteral("/data/download");
    int right = 0;   // the user's menu right bits
    int lastId = 0;
};
