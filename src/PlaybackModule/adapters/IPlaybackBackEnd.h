// What the playback page asks of the back end and the device directory:
// record searches, device playback by window handle, local files, play
// times and the sound of a playback. Every broadcast answer comes back
// through recordAnswered, a view valid while the signal runs (the port holds
// the notice meanwhile). The program uses CCommonPlaybackPort; tests use a
// plain fake.
#pragma once

#include "PlayState.h"
#include "RecordAttribute.h"

#include <QObject>
#include <QString>

#include <cstdint>

class RecordNoticeView;

class IPlaybackBackEnd : public QObject
{
    Q_OBJECT
public:
    enum Kind { DevicePlayback = 1, LocalFile = 2 };

    struct ChannelState
    {
        int playing = 0;
        int recordingOpen = 0;   // a playback of the channel is open
    };

    virtual ~IPlaybackBackEnd() = default;

    virtual int searchRecords(int type, int channel, const QString &begin, const QString &end,
                              int deviceId, const QString &card, int subStream,
                              intptr_t requester) = 0;
    virtual int closeRecordSearch(int deviceId, int channel, int stream) = 0;
    virtual int startPlayback(int hwnd, int channel, int deviceId, const RecordAttribute &record,
                              int subStream) = 0;
    virtual int pausePlayback(int channel, int hwnd, int deviceId, int pause) = 0;
    virtual int stopPlayback(int deviceId, int channel, int hwnd, int flag, int stream) = 0;
    virtual int syncPlayback(int deviceId, int hwnd, int channel, int time) = 0;
    // Faster, slower, normal and a frame step, on the device or a local file.
    virtual int faster(Kind kind, int hwnd) = 0;
    virtual int slower(Kind kind, int hwnd) = 0;
    virtual int normal(Kind kind, int hwnd) = 0;
    virtual int step(Kind kind, int hwnd, bool backward) = 0;

    virtual int openLocalFile(int value, const QString &path, int hwnd) = 0;
    virtual int stopPlayHandle(int hwnd) = 0;
    virtual int pausePlayHandle(int hwnd) = 0;
    virtual void seek(int hwnd, float position) = 0;
    virtual float playPosition(int hwnd) = 0;
    virtual int playedSeconds(int hwnd) = 0;
    virtual int fileSeconds(int hwnd) = 0;

    virtual PlayState playState(Kind kind, int hwnd) = 0;
    virtual qint64 playTimeOf(int hwnd) = 0;
    virtual void forgetPlayTime(int hwnd) = 0;
    virtual void forgetAllPlayTimes() = 0;

    virtual bool isLoggedIn(int deviceId) = 0;
    virtual ChannelState channelState(int deviceId, int channel, int stream) = 0;
    virtual int manufacturer(int deviceId) = 0;

    // Sound of a playback, by its window handle.
    virtual int openSound(int hwnd) = 0;
    virtual int closeSound() = 0;
    virtual int volume(int hwnd) = 0;
    virtual int setVolume(int hwnd, int volume) = 0;

signals:
    // Every broadcast answer, as seen by the record family's view.
    void recordAnswered(const RecordNoticeView &view);
};
