// The downloads' port onto the bridge, the log store and the device
// directory. It listens to the bridge that exists when it is made.
#pragma once

#include "DownloadPort.h"

class CCommonDownloadPort : public DownloadPort
{
    Q_OBJECT
public:
    CCommonDownloadPort();

    bool channelPlaybackOpen(int deviceId, int channel) override;
    void stopChannelPlayback(int deviceId, int channel) override;
    void startDownload(int deviceId, int channel, const RecordAttribute &range, const QString &folder,
                       int param) override;
    void stopDownload(int deviceId, int channel, const RecordAttribute &range) override;
    QString userName() override;
    int userRight() override;
    void addOperationLog(LogDBInfo &log) override;
    void storeDownload(DownloadDBInfo &row) override;
    QList<DownloadDBInfo> storedDownloads() override;
    bool deleteStoredDownload(const DownloadDBInfo &row) override;
    QString channelName(int deviceId, int channel) override;
    QString downloadFolder() override;
    bool removeFile(const QString &path) override;

private:
    void onNotice(void *notice);
};
