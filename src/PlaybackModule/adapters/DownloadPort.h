// What the recording downloads need outside themselves: the back end's
// download and playback requests, the log store's download rows and
// operation log, the channel names and the files in the download folder.
// Every broadcast answer comes back through recordAnswered, a view valid
// while the signal runs (the port holds the notice meanwhile).
// The program uses CCommonDownloadPort; tests use a plain fake.
#pragma once

#include "PlaybackDBInfo.h"
#include "RecordAttribute.h"

#include <QList>
#include <QObject>
#include <QString>

class RecordNoticeView;
struct LogDBInfo;

class DownloadPort : public QObject
{
    Q_OBJECT
public:
    virtual ~DownloadPort() = default;

    // A device playback of the channel is open (it must stop before a download).
    virtual bool channelPlaybackOpen(int deviceId, int channel) = 0;
    virtual void stopChannelPlayback(int deviceId, int channel) = 0;
    virtual void startDownload(int deviceId, int channel, const RecordAttribute &range,
                               const QString &folder, int param) = 0;
    virtual void stopDownload(int deviceId, int channel, const RecordAttribute &range) = 0;

    virtual QString userName() = 0;
    // The logged-in user's rights (menu right bits).
    virtual int userRight() = 0;
    virtual void addOperationLog(LogDBInfo &log) = 0;
    // Kept unless a row of the same device, channel and range is stored.
    virtual void storeDownload(DownloadDBInfo &row) = 0;
    virtual QList<DownloadDBInfo> storedDownloads() = 0;
    virtual bool deleteStoredDownload(const DownloadDBInfo &row) = 0;
    virtual QString channelName(int deviceId, int channel) = 0;
    virtual QString downloadFolder() = 0;
    // Deletes a file of the download folder; true when it is gone.
    virtual bool removeFile(const QString &path) = 0;

signals:
    // Every broadcast answer, as seen by the record family's view.
    void recordAnswered(const RecordNoticeView &view);
};
