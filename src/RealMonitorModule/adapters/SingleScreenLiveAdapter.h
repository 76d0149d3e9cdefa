// A video window as the open/close flow and the live-screen manager see it.
// A child of its window, so it ends with it (the manager notices).
#pragma once

#include "ILiveFlowWindow.h"
#include "LiveScreenManager.h"

#include <QObject>
#include <QPointer>

#include <functional>

#include "SingleScreen.h"

class SingleScreenLiveAdapter : public QObject, public ILiveFlowWindow, public ILiveReopenWindow
{
    Q_OBJECT
public:
    explicit SingleScreenLiveAdapter(SingleScreen *window);

    SingleScreen *window() const { return m_window; }
    // Where the rotation-enabled flag lives (the window's own rotation).
    void setRotationHook(std::function<void(bool)> hook) { m_rotationHook = std::move(hook); }

    int index() const override;
    int videoHandle() const override;
    PLAYDATA playData() override;
    void setPlayData(const PLAYDATA &data) override;
    int videoState() const override;
    void setVideoState(int state) override;
    bool isLivePlaying() const override;
    void setLivePlaying(bool on) override;
    bool isReplaying() const override;
    void setReplaying(bool on) override;
    bool isRecording() const override;
    void setRecording(bool on) override;
    bool isTalkback() const override;
    void setTalkback(bool on) override;
    bool isAudioOn() const override;
    void setAudioOn(bool on) override;
    bool isPtzOpen() const override;
    void setPtzOpen(bool on) override;
    bool isDigitalZoom() const override;
    void setDigitalZoom(bool on) override;
    void setPlaybackWindow(int flag) override;
    void startPlaybackTimer() override;
    void StopPlayBackTimer() override;
    void setRotationEnabled(bool on) override;
    void showOpenFailure(OpenFailure why) override;
    bool isPlaying() const override;
    void prepareReopen(const PLAYDATA &data) override;
    bool shows(const PLAYDATA &data) const override;

private:
    QPointer<SingleScreen> m_window;
    std::function<void(bool)> m_rotationHook;
};
