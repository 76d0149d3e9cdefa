// The live view's bridge over CCommon, GlobalDataCenter and ZMessageBox.
// Install it once on the GUI thread after CCommon exists and before the first
// video window: LiveBridge::setInstance(new CCommonLiveBridge(parent)).
// Without CCommon every request sends nothing and returns -1.
#pragma once

#include "LiveBridge.h"

#include <QPointer>

class CCommon;

class CCommonLiveBridge : public LiveBridge
{
    Q_OBJECT
public:
    explicit CCommonLiveBridge(QObject *parent = nullptr);

    // The sound output from CCommon::GetSoundState's result and its seven
    // outputs, in the order the call fills them.
    static SoundState soundFromOutputs(int result, const int outputs[7]);

    int startRealPlay(const PLAYDATA &data) override;
    void stopRealPlay(int hwnd, int stream, int channel, int device, bool keepRegistration) override;
    int getBitRate(int hwnd, int device, int value, int *state, int *byteRate) override;
    int setWindowRect(int stream, int draw, int device, int hwnd, const CUS_RECT &rect,
                      int playbackWindow) override;
    void ptzPosition3D(int device, int channel, int zoom, int x, int y) override;
    void getVideoSize(int hwnd, int *playbackWindow, int *width, int *height) override;
    qint64 getPlayTimeOf(int hwnd) override;
    void removePlayTime(int hwnd) override;
    int playProfile() override;
    int aspect() override;
    int showMessage(const QString &text, int buttons) override;
    void addLiveWindow(int monitor, SingleScreen *window) override;

    int startPlayback(int hwnd, int channel, int device, const QByteArray &record, int stream) override;
    void stopPlayback(int device, int channel, int hwnd, int stream) override;
    ChannelState channelState(int device, int channel, int stream) override;
    SoundState soundState() override;
    void closeSound() override;
    void stopLocalRecord(int channel, int stream, int device) override;
    void stopTalk(int device, int channel) override;
    void startLocalRecord(int channel, int stream, int device) override;
    void setWindowPolling(int monitor, int index, int paused) override;

    int captureRealPicture(int channel, int stream, int hwnd, int device, const QString &folder) override;
    int capturePlaybackPicture(int device, int channel, int hwnd, const QString &folder, int stream) override;
    QString captureDir() override;
    int startTalk(int device, int mode, int channel) override;
    int openSound(int device, int channel, int stream) override;
    int setVolume(int device, int channel, int stream, int volume) override;
    int openPlaySound(int hwnd) override;
    int setPlayVolume(int hwnd, int volume) override;
    int getPlayVolume(int hwnd, int *volume) override;
    int getVolume(int device, int channel, int stream, int *volume) override;
    qint64 getPlayInfo(int kind, int hwnd, int *outs) override;
    int ptzSpeed(int monitor) override;
    void ptzControlDirection(int device, int direction, int channel, int speed, int start) override;
    void setBindingStream(int window, int stream) override;
    void planView(int viewId, PlanViewDBInfo *out) override;

protected:
    // A window starts listening: the answers of the bridge that exists now
    // reach it (a bridge made again is followed on the next listener).
    void connectNotify(const QMetaMethod &signal) override;

private:
    void linkBridge();
    void onNotice(void *notice);

    QPointer<CCommon> m_linked;
};
