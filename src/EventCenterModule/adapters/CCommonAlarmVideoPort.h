/*
 * Implements the AlarmVideoPort interface on top of the running program, so the panes need to know
 * neither the bridge nor the device list. Commands return nothing; what comes of them is learned
 * from the inherited answered and deviceDown signals or by asking through state and the other
 * queries. The port keeps no data of its own.
 */
#ifndef CCOMMONALARMVIDEOPORT_H
#define CCOMMONALARMVIDEOPORT_H

#include "AlarmVideoPort.h"

// The alarm video panes' port in the program: the back-end bridge and the
// device list. Each port is its pane's one listener of the bridge that
// exists when the port is made.
class CCommonAlarmVideoPort : public AlarmVideoPort
{
    Q_OBJECT
public:
    // Takes no parent, so whoever creates the port sees to its deletion. Create it after the
    // bridge, as the signals are connected only here.
    CCommonAlarmVideoPort();

    State state(Kind kind, int handle) override;
    bool keepsAlarmVideo(int deviceId) override;
    bool knowsChannel(int deviceId, int channel) override;
    bool channelPlaybackRuns(int deviceId, int channel) override;
    qint64 playTime(int handle) override;
    void forgetPlayTime(int handle) override;
    void startPlayback(int handle, int deviceId, int channel, const RecordAttribute &range) override;
    void pausePlayback(int handle, int deviceId, int channel) override;
    void stopPlayback(int handle, int deviceId, int channel, int flag) override;
    void closeRecordSearch(int deviceId, int channel) override;
    void startAlarmRecord(int handle, int deviceId, int channel, const RecordAttribute &range,
                          intptr_t requester) override;
    void pauseAlarmRecord(int deviceId, int channel, bool pause) override;
    void stopAlarmRecord(int handle, int deviceId, int channel, intptr_t requester) override;
    void normal(int handle) override;
    void faster(int handle) override;
    void slower(int handle) override;
    void step(int handle, bool backward) override;
    void saveVideo(int handle, const QString &folder) override;
    void stopSaveVideo(int handle) override;
    QString videoFolder() override;
    void capture(int handle, int deviceId, int channel, const QString &folder) override;
    QString captureFolder() override;
    void startDownload(int deviceId, int channel, const RecordAttribute &range, const QString &folder) override;
    void stopDownload(int deviceId, int channel, const RecordAttribute &range) override;
    // 0 means that no playback sound is open, which includes the case that sound of another kind
    // is on.
    int soundHandle() override;
    void openSound(int handle) override;
    void closeSound() override;
    void setVolume(int handle, int volume) override;
    void startLive(int handle, int deviceId, int channel) override;
    void stopLive(int handle, int deviceId, int channel) override;

private:
    // Receives the bridge's untyped notice pointer and turns it into a NoticeView for the answered
    // signal. It is connected by member pointer and so needs no slots section.
    void onNotice(void *notice);
};

#endif
