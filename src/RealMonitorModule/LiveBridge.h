// What the live view needs of the back-end bridge, the settings and the
// message box. The application installs an implementation over CCommon,
// GlobalDataCenter and ZMessageBox; without one every call is a harmless
// no-op, so windows work on their own (tests install fakes).
#pragma once

#include "ILiveBackEndPort.h"
#include "PlayData.h"

#include <QObject>
#include <QString>

class SingleScreen;

class LiveBridge : public QObject
{
    Q_OBJECT
public:
    enum Button { Ok = 0x400, Yes = 0x4000, No = 0x10000 };

    explicit LiveBridge(QObject *parent = nullptr) : QObject(parent) {}
    ~LiveBridge() override;

    // The installed bridge (never null). setInstance does not take ownership;
    // null puts the no-op bridge back.
    static LiveBridge *instance();
    static void setInstance(LiveBridge *bridge);

    // Request 201; returns 0 when sent.
    virtual int startRealPlay(const PLAYDATA &data) { Q_UNUSED(data); return -1; }
    // Request 203; keepRegistration false also forgets the window for re-open.
    virtual void stopRealPlay(int hwnd, int stream, int channel, int device, bool keepRegistration)
    {
        Q_UNUSED(hwnd); Q_UNUSED(stream); Q_UNUSED(channel); Q_UNUSED(device);
        Q_UNUSED(keepRegistration);
    }
    // Second output non-zero while data arrives.
    virtual int getBitRate(int hwnd, int device, int value, int *state, int *byteRate)
    {
        Q_UNUSED(hwnd); Q_UNUSED(device); Q_UNUSED(value);
        if (state) *state = 0;
        if (byteRate) *byteRate = 0;
        return 0;
    }
    // Request 219 (live) or 515 (playback window); draw 0 erases, 1 draws.
    virtual int setWindowRect(int stream, int draw, int device, int hwnd, const CUS_RECT &rect,
                              int playbackWindow)
    {
        Q_UNUSED(stream); Q_UNUSED(draw); Q_UNUSED(device); Q_UNUSED(hwnd); Q_UNUSED(rect);
        Q_UNUSED(playbackWindow);
        return -1;
    }
    // Request 607.
    virtual void ptzPosition3D(int device, int channel, int zoom, int x, int y)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(zoom); Q_UNUSED(x); Q_UNUSED(y);
    }
    virtual void getVideoSize(int hwnd, int *playbackWindow, int *width, int *height)
    {
        Q_UNUSED(hwnd); Q_UNUSED(playbackWindow);
        if (width) *width = 0;
        if (height) *height = 0;
    }
    virtual qint64 getPlayTimeOf(int hwnd) { Q_UNUSED(hwnd); return 0; }
    virtual void removePlayTime(int hwnd) { Q_UNUSED(hwnd); }

    // Instant replay (503/505), channel state, the sound output, local
    // recording, talk-back and rotation pauses of the open/close flow.
    virtual int startPlayback(int hwnd, int channel, int device, const QByteArray &record, int stream)
    {
        Q_UNUSED(hwnd); Q_UNUSED(channel); Q_UNUSED(device); Q_UNUSED(record); Q_UNUSED(stream);
        return -1;
    }
    virtual void stopPlayback(int device, int channel, int hwnd, int stream)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(hwnd); Q_UNUSED(stream);
    }
    virtual ILiveBackEndPort::ChannelState channelState(int device, int channel, int stream)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(stream);
        return ILiveBackEndPort::ChannelState();
    }
    virtual ILiveBackEndPort::SoundState soundState() { return ILiveBackEndPort::SoundState(); }
    virtual void closeSound() {}
    virtual void stopLocalRecord(int channel, int stream, int device)
    {
        Q_UNUSED(channel); Q_UNUSED(stream); Q_UNUSED(device);
    }
    // Request 206 into the configured video folder.
    virtual void startLocalRecord(int channel, int stream, int device)
    {
        Q_UNUSED(channel); Q_UNUSED(stream); Q_UNUSED(device);
    }
    virtual void stopTalk(int device, int channel) { Q_UNUSED(device); Q_UNUSED(channel); }
    virtual void setWindowPolling(int monitor, int index, int paused)
    {
        Q_UNUSED(monitor); Q_UNUSED(index); Q_UNUSED(paused);
    }

    // Window actions. Requests return -1 when nothing was sent (the device
    // is not logged in); channels are counted from 1.
    // Request 208 (live window) and 517 (replay or playback window).
    virtual int captureRealPicture(int channel, int stream, int hwnd, int device, const QString &folder)
    {
        Q_UNUSED(channel); Q_UNUSED(stream); Q_UNUSED(hwnd); Q_UNUSED(device); Q_UNUSED(folder);
        return -1;
    }
    virtual int capturePlaybackPicture(int device, int channel, int hwnd, const QString &folder, int stream)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(hwnd); Q_UNUSED(folder); Q_UNUSED(stream);
        return -1;
    }
    // "FilePath/capturefile".
    virtual QString captureDir() { return QString(); }
    // Request 701; mode 1 is the live view's talk-back.
    virtual int startTalk(int device, int mode, int channel)
    {
        Q_UNUSED(device); Q_UNUSED(mode); Q_UNUSED(channel);
        return -1;
    }
    // The live sound of a channel and stream.
    virtual int openSound(int device, int channel, int stream)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(stream);
        return -1;
    }
    virtual int setVolume(int device, int channel, int stream, int volume)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(stream); Q_UNUSED(volume);
        return -1;
    }
    virtual int getVolume(int device, int channel, int stream, int *volume)
    {
        Q_UNUSED(device); Q_UNUSED(channel); Q_UNUSED(stream);
        if (volume) *volume = 0;
        return -1;
    }
    // kind 0 live, 1 device playback; outs receives six values (the sixth is
    // the stream type the handle shows).
    virtual qint64 getPlayInfo(int kind, int hwnd, int *outs)
    {
        Q_UNUSED(kind); Q_UNUSED(hwnd);
        for (int i = 0; outs && i < 6; ++i)
            outs[i] = 0;
        return -1;
    }
    // PTZ speed of live monitor page 1 to 4.
    virtual int ptzSpeed(int monitor) { Q_UNUSED(monitor); return 4; }
    // Request 601; start 0 while the button is held, 1 at its release.
    virtual void ptzControlDirection(int device, int direction, int channel, int speed, int start)
    {
        Q_UNUSED(device); Q_UNUSED(direction); Q_UNUSED(channel); Q_UNUSED(speed); Q_UNUSED(start);
    }
    // The view-plan editor's binding of a window takes a stream.
    virtual void setBindingStream(int window, int stream) { Q_UNUSED(window); Q_UNUSED(stream); }

    // "system/playprofile" (0 main, 1 sub) and "system/aspect" (0 to 3).
    virtual int playProfile() { return 0; }
    virtual int aspect() { return 0; }

    // A modal notice with an empty title; returns the pressed button.
    virtual int showMessage(const QString &text, int buttons) { Q_UNUSED(text); return buttons & Ok ? Ok : No; }

    // A window of a live monitor page (1 to 4) was created: the live-screen
    // manager keeps it for re-opening.
    virtual void addLiveWindow(int monitor, SingleScreen *window) { Q_UNUSED(monitor); Q_UNUSED(window); }
    // A view was dropped on a window of monitor page 'monitor'.
    virtual void dragPlayPlanView(int monitor, const QString &viewText) { Q_UNUSED(monitor); Q_UNUSED(viewText); }

signals:
    // The PTZ panel switched 3D positioning on or off; every window listens.
    void ptz3dSitChanged(bool on);
};
