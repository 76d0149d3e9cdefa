// A bridge that records the live view's calls and answers from fields.
#pragma once

#include "DEVICENOTICE.h"
#include "LiveBridge.h"
#include "NoticeView.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <initializer_list>

// Stands in for the real bridge in tests: constructing one installs it as the LiveBridge instance,
// and destroying it clears that instance. Stream starts and stops, window rectangles and 3D
// positioning go into typed lists, while window actions become text lines in one ordered list that
// tests search by name. Return values and out-parameters come mostly from public fields that a
// test fills before the code under test runs. Sound state and volume are the exception, since the
// open, close and set calls change them and later queries see the result.
class FakeLiveBridge : public LiveBridge
{
public:
    // Filled by brace initialisation in setWindowRect, so the member order must match the values
    // there; swapping two ints would still compile but mislabel them.
    struct RectCall { int stream, draw, device, hwnd; CUS_RECT rect; int playback; };
    struct StopCall { int hwnd, stream, channel, device; bool keep; };

    FakeLiveBridge() { LiveBridge::setInstance(this); }
    // Passes null whichever bridge is installed, so keep just one fake alive at a time.
    ~FakeLiveBridge() override { LiveBridge::setInstance(nullptr); }

    // The request is recorded before the result is returned, so starts also holds attempts that a
    // test made fail through startResult.
    int startRealPlay(const PLAYDATA &d) override { starts.append(d); return startResult; }
    void stopRealPlay(int hwnd, int stream, int channel, int device, bool keep) override
    {
        stops.append({hwnd, stream, channel, device, keep});
    }
    int getBitRate(int hwnd, int, int, int *state, int *rate) override
    {
        // Counts the query even when both out-pointers are null.
        ++bitRateCalls;
        if (state) *state = 0;
        // A window with no entry in byteRate reports 0.
        if (rate) *rate = byteRate.value(hwnd, 0);
        return 0;
    }
    int setWindowRect(int stream, int draw, int device, int hwnd, const CUS_RECT &r, int pb) override
    {
        rects.append({stream, draw, device, hwnd, r, pb});
        return 0;
    }
    void ptzPosition3D(int device, int channel, int zoom, int x, int y) override
    {
        ptz.append({device, channel, zoom, x, y});
    }
    void getVideoSize(int, int *, int *w, int *h) override
    {
        if (w) *w = videoW;
        if (h) *h = videoH;
    }
    qint64 getPlayTimeOf(int) override { return playTime; }
    void removePlayTime(int hwnd) override { removedPlayTimes.append(hwnd); }
    int playProfile() override { return profile; }
    int aspect() override { return aspectValue; }
    int showMessage(const QString &text, int buttons) override
    {
        messages.append(text);
        // buttons is tested as a bit mask: a prompt offering Yes gets Yes or No according to
        // answerYes, and one without it gets Ok.
        if (buttons & Yes)
            return answerYes ? Yes : No;
        return Ok;
    }
    void addLiveWindow(int monitor, SingleScreen *) override { liveWindows.append(monitor); }
    void planView(int viewId, PlanViewDBInfo *out) override
    {
        // An unknown id leaves *out untouched, so the caller keeps whatever it put there.
        if (planViews.contains(viewId))
            *out = planViews.value(viewId);
    }

    // A broadcast answer reaching every window listening to this bridge.
    void answer(const DEVICENOTICE &notice) { emit answered(NoticeView(notice)); }

    // Window actions: every call is logged as "name arg arg ..." in 'calls'.
    int startPlayback(int hwnd, int channel, int device, const QByteArray &, int stream) override
    {
        // The byte array is not logged, and the window comes first here but third in "505".
        log("503", {hwnd, channel, device, stream});
        return playbackResult;
    }
    void stopPlayback(int device, int channel, int hwnd, int stream) override
    {
        log("505", {device, channel, hwnd, stream});
    }
    LiveBridge::ChannelState channelState(int device, int channel, int stream) override
    {
        // A key missing from channels yields a default-constructed ChannelState.
        return channels.value(channelKey(device, channel, stream));
    }
    LiveBridge::SoundState soundState() override { return sound; }
    void closeSound() override
    {
        log("closeSound", {});
        sound = LiveBridge::SoundState();
    }
    void stopLocalRecord(int channel, int stream, int device) override
    {
        log("207", {channel, stream, device});
    }
    void startLocalRecord(int channel, int stream, int device) override
    {
        log("206", {channel, stream, device});
    }
    void stopTalk(int device, int channel) override { log("702", {device, channel}); }
    void setWindowPolling(int monitor, int index, int paused) override
    {
        log("polling", {monitor, index, paused});
    }
    int captureRealPicture(int channel, int stream, int hwnd, int device, const QString &) override
    {
        log("208", {channel, stream, hwnd, device});
        return 0;
    }
    int capturePlaybackPicture(int device, int channel, int hwnd, const QString &, int stream) override
    {
        log("517", {device, channel, hwnd, stream});
        return 0;
    }
    QString captureDir() override { return QStringLiteral("/tmp/capture"); }
    int startTalk(int device, int mode, int channel) override
    {
        log("701", {device, mode, channel});
        return 0;
    }
    int openSound(int device, int channel, int stream) override
    {
        log("openSound", {device, channel, stream});
        // Only these four fields change, so hwnd keeps the value from an earlier openPlaySound
        // until closeSound resets the whole state.
        sound.open = true;
        sound.kind = 1;
        sound.deviceId = device;
        sound.channel = channel;
        return 0;
    }
    int setVolume(int device, int channel, int stream, int v) override
    {
        log("setVolume", {device, channel, stream, v});
        volume = v;
        return 0;
    }
    int getVolume(int, int, int, int *v) override
    {
        if (v) *v = volume;
        return 0;
    }
    int openPlaySound(int hwnd) override
    {
        log("openPlaySound", {hwnd});
        sound.open = true;
        sound.kind = 2;
        sound.hwnd = hwnd;
        return 0;
    }
    int setPlayVolume(int hwnd, int v) override
    {
        log("setPlayVolume", {hwnd, v});
        // Shares one field with setVolume, so setting 40 here makes getVolume report 40 too.
        volume = v;
        return 0;
    }
    int getPlayVolume(int, int *v) override
    {
        if (v) *v = volume;
        return 0;
    }
    qint64 getPlayInfo(int kind, int, int *outs) override
    {
        // outs must point to at least six ints, as there is no null check. Kind 1 reads row 1 of
        // playInfo; any other kind reads row 0.
        for (int i = 0; i < 6; ++i)
            outs[i] = playInfo[kind == 1 ? 1 : 0][i];
        return 0;
    }
    int ptzSpeed(int) override { return 5; }
    void ptzControlDirection(int device, int direction, int channel, int speed, int start) override
    {
        log("601", {device, direction, channel, speed, start});
    }
    void setBindingStream(int window, int stream) override { log("bindStream", {window, stream}); }

    // Builds the key for channels, so device 3, channel 0, stream 1 gives "3/0/1". Tests should
    // fill the map through it.
    static QString channelKey(int device, int channel, int stream)
    {
        return QStringLiteral("%1/%2/%3").arg(device).arg(channel).arg(stream);
    }
    // log("702", {3, 1}) stores "702 3 1"; an empty list stores the name alone.
    void log(const char *name, std::initializer_list<int> args)
    {
        QString line = QLatin1String(name);
        for (int a : args)
            line += QLatin1Char(' ') + QString::number(a);
        calls.append(line);
    }
    // Logged calls of one name.
    QStringList callsOf(const char *name) const
    {
        QStringList out;
        const QString prefix = QLatin1String(name);
        // The equality test catches calls logged without arguments, such as closeSound. The added
        // space stops "50" from matching "503 7 2".
        for (const QString &c : calls)
            if (c == prefix || c.startsWith(prefix + QLatin1Char(' ')))
                out.append(c);
        return out;
    }

    // Playback starts return -1 unless a test changes this, whereas startResult begins at 0.
    int playbackResult = -1;
    int volume = 0;
    int playInfo[2][6] = {};
    QMap<QString, LiveBridge::ChannelState> channels;
    LiveBridge::SoundState sound;
    // Keeps order across different names, but calls held in the typed lists below cannot be placed
    // relative to these.
    QStringList calls;

    int startResult = 0;
    int profile = 0;
    int aspectValue = 0;
    int videoW = 0;
    int videoH = 0;
    qint64 playTime = 0;
    bool answerYes = true;
    int bitRateCalls = 0;
    // Keyed by window handle.
    QMap<int, int> byteRate;
    QList<PLAYDATA> starts;
    QList<StopCall> stops;
    QList<RectCall> rects;
    QList<QList<int>> ptz;
    QList<int> removedPlayTimes;
    QStringList messages;
    QList<int> liveWindows;
    QMap<int, PlanViewDBInfo> planViews;

};
