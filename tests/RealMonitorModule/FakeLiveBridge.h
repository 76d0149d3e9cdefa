// A bridge that records the live view's calls and answers from fields.
#pragma once

#include "LiveBridge.h"

#include <QList>
#include <QMap>
#include <QStringList>

class FakeLiveBridge : public LiveBridge
{
public:
    struct RectCall { int stream, draw, device, hwnd; CUS_RECT rect; int playback; };
    struct StopCall { int hwnd, stream, channel, device; bool keep; };

    FakeLiveBridge() { LiveBridge::setInstance(this); }
    ~FakeLiveBridge() override { LiveBridge::setInstance(nullptr); }

    int startRealPlay(const PLAYDATA &d) override { starts.append(d); return startResult; }
    void stopRealPlay(int hwnd, int stream, int channel, int device, bool keep) override
    {
        stops.append({hwnd, stream, channel, device, keep});
    }
    int getBitRate(int hwnd, int, int, int *state, int *rate) override
    {
        ++bitRateCalls;
        if (state) *state = 0;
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
        if (buttons & Yes)
            return answerYes ? Yes : No;
        return Ok;
    }
    void addLiveWindow(int monitor, SingleScreen *) override { liveWindows.append(monitor); }
    void dragPlayPlanView(int monitor, const QString &text) override { views.append({monitor, text}); }

    int startResult = 0;
    int profile = 0;
    int aspectValue = 0;
    int videoW = 0;
    int videoH = 0;
    qint64 playTime = 0;
    bool answerYes = true;
    int bitRateCalls = 0;
    QMap<int, int> byteRate;
    QList<PLAYDATA> starts;
    QList<StopCall> stops;
    QList<RectCall> rects;
    QList<QList<int>> ptz;
    QList<int> removedPlayTimes;
    QStringList messages;
    QList<int> liveWindows;
    QList<QPair<int, QString>> views;
};
