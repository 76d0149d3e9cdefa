#ifndef ALARMVIDEOPORT_H
#define ALARMVIDEOPORT_H

#include "RecordAttribute.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstdint>

class NoticeView;

// What the alarm video panes ask of the back end and the device list, always
// naming the video by the window handle of their surface; the back end's
// answers come back through answered, a view valid while the signal runs
// (the port holds the notice meanwhile). The program uses
// CCommonAlarmVideoPort; tests use a plain fake.
class AlarmVideoPort : public QObject
{
    Q_OBJECT
public:
    // Play information kinds: a device playback, an alarm recording the back end keeps.
    enum Kind { DevicePlayback = 1, AlarmRecord = 3 };

    struct State
    {
        int open = 0;
        int paused = 0;
        int speedChanged = 0;
        int speed = 0;
        int sound = 0;

        bool isOpen() const { return open > 0; }
        bool isPaused() const { return paused > 0; }
        bool isSpeedChanged() const { return speedChanged > 0; }
        bool hasSound() const { return sound > 0; }
        bool anyOpen() const { return isOpen() || isPaused() || isSpeedChanged(); }
    };

    virtual ~AlarmVideoPort() = default;

    virtual State state(Kind kind, int handle) = 0;
    // The device's store-alarm-video switch; false for an unknown device.
    virtual bool keepsAlarmVideo(int deviceId) = 0;
    virtual bool knowsChannel(int deviceId, int channel) = 0;
    // Another playback of the channel runs somewhere.
    virtual bool channelPlaybackRuns(int deviceId, int channel) = 0;
    virtual qint64 playTime(int handle) = 0;
    // Drops the play time last reported on the handle: a new playback is
    // watched from its own times, not from the previous one's.
    virtual void forgetPlayTime(int handle) = 0;

    // Device playback (503, 504, 505).
    virtual void startPlayback(int handle, int deviceId, int channel, const RecordAttribute &range) = 0;
    virtual void pausePlayback(int handle, int deviceId, int channel) = 0;
    virtual void stopPlayback(int handle, int deviceId, int channel, int flag) = 0;
    virtual void closeRecordSearch(int deviceId, int channel) = 0;
    // The recording the back end keeps (809, pause, 810).
    virtual void startAlarmRecord(int handle, int deviceId, int channel, const RecordAttribute &range,
                                  intptr_t requester) = 0;
    virtual void pauseAlarmRecord(int deviceId, int channel, bool pause) = 0;
    virtual void stopAlarmRecord(int handle, int deviceId, int channel, intptr_t requester) = 0;

    virtual void normal(int handle) = 0;
    virtual void faster(int handle) = 0;
    virtual void slower(int handle) = 0;
    virtual void step(int handle, bool backward) = 0;
    // Saving the played range (508, 509).
    virtual void saveVideo(int handle, const QString &folder) = 0;
    virtual void stopSaveVideo(int handle) = 0;
    virtual QString videoFolder() = 0;

    // A picture of the playback into the folder (517).
    virtual void capture(int handle, int deviceId, int channel, const QString &folder) = 0;
    virtual QString captureFolder() = 0;
    // Downloads of a recorded range into the folder (510, 511).
    virtual void startDownload(int deviceId, int channel, const RecordAttribute &range, const QString &folder) = 0;
    virtual void stopDownload(int deviceId, int channel, const RecordAttribute &range) = 0;

    // The window handle whose playback sound is open, 0 when none.
    virtual int soundHandle() = 0;
    virtual void openSound(int handle) = 0;
    virtual void closeSound() = 0;
    virtual void setVolume(int handle, int volume) = 0;

    // Live video of a channel (main stream).
    virtual void startLive(int handle, int deviceId, int channel) = 0;
    virtual void stopLive(int handle, int deviceId, int channel) = 0;

signals:
    // Every broadcast answer and alarm, read through the family's view.
    void answered(const NoticeView &view);
    // The back end lost a device.
    void deviceDown(int deviceId);
};

#endif
