// The playback page's back end in the program: CCommon and CDevManager. It
// listens to the bridge that exists when it is made.
#pragma once

#include "IPlaybackBackEnd.h"

// Stands behind IPlaybackBackEnd, so the page can work through the interface alone. Requests leave
// through the overrides; what the back end broadcasts comes in through onNotice and reaches the
// page as the inherited recordAnswered signal. The view handed out lives only while that signal
// runs, so a receiver copies what it wants to keep before its slot returns.
class CCommonPlaybackPort : public IPlaybackBackEnd
{
    Q_OBJECT
public:
    CCommonPlaybackPort();

    int searchRecords(int type, int channel, const QString &begin, const QString &end,
                      int deviceId, const QString &card, int subStream, intptr_t requester) override;
    int closeRecordSearch(int deviceId, int channel, int stream) override;
    int startPlayback(int hwnd, int channel, int deviceId, const RecordAttribute &record,
                      int subStream) override;
    // The int arguments change places from call to call: channel, hwnd, deviceId here; deviceId,
    // channel, hwnd in stopPlayback; deviceId, hwnd, channel in syncPlayback. The compiler accepts
    // a swapped pair silently.
    int pausePlayback(int channel, int hwnd, int deviceId, int pause) override;
    int stopPlayback(int deviceId, int channel, int hwnd, int flag, int stream) override;
    int syncPlayback(int deviceId, int hwnd, int channel, int time) override;
    int faster(Kind kind, int hwnd) override;
    int slower(Kind kind, int hwnd) override;
    int normal(Kind kind, int hwnd) override;
    int step(Kind kind, int hwnd, bool backward) override;
    int openLocalFile(int value, const QString &path, int hwnd) override;
    int stopPlayHandle(int hwnd) override;
    int pausePlayHandle(int hwnd) override;
    void seek(int hwnd, float position) override;
    float playPosition(int hwnd) override;
    int playedSeconds(int hwnd) override;
    int fileSeconds(int hwnd) override;
    PlayState playState(Kind kind, int hwnd) override;
    qint64 playTimeOf(int hwnd) override;
    void forgetPlayTime(int hwnd) override;
    void forgetAllPlayTimes() override;
    bool isLoggedIn(int deviceId) override;
    ChannelState channelState(int deviceId, int channel, int stream) override;
    int manufacturer(int deviceId) override;
    int openSound(int hwnd) override;
    int closeSound() override;
    int volume(int hwnd) override;
    int setVolume(int hwnd, int volume) override;

private:
    void onNotice(void *notice);
};
