// What the live view needs of the back end, the settings and the message
// box: the one port of the live flow, the windows and their actions. Every
// broadcast answer comes back through answered, a view valid while the
// signal runs (the port holds the notice meanwhile). The program's
// implementation is CCommonLiveBridge; tests install a fake.
// Channels are counted from 1; requests return -1 when nothing was sent.
#pragma once

#include "PlanViewDBInfo.h"
#include "PlayData.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class NoticeView;
class SingleScreen;

class LiveBridge : public QObject
{
    Q_OBJECT
public:
    enum Button { Ok = 0x400, Yes = 0x4000, No = 0x10000 };

    struct ChannelState
    {
        bool live = false;
        bool playback = false;
        bool recording = false;
        bool talking = false;
    };
    struct SoundState
    {
        bool open = false;
        int kind = 0;
        int deviceId = 0;
        int channel = 0;
        int hwnd = 0;
    };

    explicit LiveBridge(QObject *parent = nullptr) : QObject(parent) {}
    ~LiveBridge() override;

    // The installed bridge, else one over CCommon made on first use (never
    // null). setInstance does not take ownership; null uninstalls.
    static LiveBridge *instance();
    static void setInstance(LiveBridge *bridge);

    // Request 201; returns 0 when sent.
    virtual int startRealPlay(const PLAYDATA &data) = 0;
    // Request 203; keepRegistration false also forgets the window for re-open.
    virtual void stopRealPlay(int hwnd, int stream, int channel, int device, bool keepRegistration) = 0;
    // Second output non-zero while data arrives.
    virtual int getBitRate(int hwnd, int device, int value, int *state, int *byteRate) = 0;
    // Request 219 (live) or 515 (playback window); draw 0 erases, 1 draws.
    virtual int setWindowRect(int stream, int draw, int device, int hwnd, const CUS_RECT &rect,
                              int playbackWindow) = 0;
    // Request 607.
    virtual void ptzPosition3D(int device, int channel, int zoom, int x, int y) = 0;
    virtual void getVideoSize(int hwnd, int *playbackWindow, int *width, int *height) = 0;
    virtual qint64 getPlayTimeOf(int hwnd) = 0;
    virtual void removePlayTime(int hwnd) = 0;

    // Instant replay (503/505); record: the 616-byte record of the time range.
    virtual int startPlayback(int hwnd, int channel, int device, const QByteArray &record, int stream) = 0;
    virtual void stopPlayback(int device, int channel, int hwnd, int stream) = 0;
    virtual ChannelState channelState(int device, int channel, int stream) = 0;
    virtual SoundState soundState() = 0;
    virtual void closeSound() = 0;
    virtual void stopLocalRecord(int channel, int stream, int device) = 0;
    // Request 206 into the configured video folder.
    virtual void startLocalRecord(int channel, int stream, int device) = 0;
    virtual void stopTalk(int device, int channel) = 0;
    // Rotation pauses of a window of a live monitor page.
    virtual void setWindowPolling(int monitor, int index, int paused) = 0;

    // Request 208 (live window) and 517 (replay or playback window).
    virtual int captureRealPicture(int channel, int stream, int hwnd, int device, const QString &folder) = 0;
    virtual int capturePlaybackPicture(int device, int channel, int hwnd, const QString &folder, int stream) = 0;
    // "FilePath/capturefile".
    virtual QString captureDir() = 0;
    // Request 701; mode 1 is the live view's talk-back.
    virtual int startTalk(int device, int mode, int channel) = 0;
    // The live sound of a channel and stream.
    virtual int openSound(int device, int channel, int stream) = 0;
    virtual int setVolume(int device, int channel, int stream, int volume) = 0;
    virtual int getVolume(int device, int channel, int stream, int *volume) = 0;
    // The sound of a playback, by its window handle (no login check: the
    // playback page owns it).
    virtual int openPlaySound(int hwnd) = 0;
    virtual int setPlayVolume(int hwnd, int volume) = 0;
    virtual int getPlayVolume(int hwnd, int *volume) = 0;
    // kind 0 live, 1 device playback; outs receives six values (the sixth is
    // the stream type the handle shows).
    virtual qint64 getPlayInfo(int kind, int hwnd, int *outs) = 0;
    // PTZ speed of live monitor page 1 to 4.
    virtual int ptzSpeed(int monitor) = 0;
    // Request 601; start 0 while the button is held, 1 at its release.
    virtual void ptzControlDirection(int device, int direction, int channel, int speed, int start) = 0;
    // The view-plan editor's binding of a window takes a stream.
    virtual void setBindingStream(int window, int stream) = 0;

    // "system/playprofile" (0 main, 1 sub) and "system/aspect" (0 to 3).
    virtual int playProfile() = 0;
    virtual int aspect() = 0;

    // A modal notice with an empty title; returns the pressed button.
    virtual int showMessage(const QString &text, int buttons) = 0;

    // A window of a live monitor page (1 to 4) was created: the live-screen
    // manager keeps it for re-opening.
    virtual void addLiveWindow(int monitor, SingleScreen *window) = 0;
    // The cached view plan viewId; out is left as it is when there is none.
    virtual void planView(int viewId, PlanViewDBInfo *out) = 0;

signals:
    // Every broadcast answer and alarm.
    void answered(const NoticeView &view);
    // The program is closing: pop-ups close.
    void appExiting();
    // The PTZ panel switched 3D positioning on or off; every window listens.
    void ptz3dSitChanged(bool on);
};
