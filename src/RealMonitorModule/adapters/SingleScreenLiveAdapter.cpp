/*
 * Gives the live flow a view of one SingleScreen by handing each call to it. No playing state is
 * copied here: flags, handle and play data are read from the window every time. The window is
 * watched through a QPointer, so once it is gone setters do nothing and getters return 0, false or
 * a default PLAYDATA. Only the rotation switch can be sent elsewhere, through a hook.
 */
#include "SingleScreenLiveAdapter.h"

#include "SingleScreen.h"

// Making the window the QObject parent means it deletes this adapter, so nobody else should own
// it.
SingleScreenLiveAdapter::SingleScreenLiveAdapter(SingleScreen *window)
    : QObject(window), m_window(window)
{
}

int SingleScreenLiveAdapter::index() const { return m_window ? m_window->index() : 0; }
int SingleScreenLiveAdapter::videoHandle() const { return m_window ? m_window->videoHandle() : 0; }
PLAYDATA SingleScreenLiveAdapter::playData() { return m_window ? m_window->playData() : PLAYDATA(); }
void SingleScreenLiveAdapter::setPlayData(const PLAYDATA &d) { if (m_window) m_window->setPlayData(d); }
int SingleScreenLiveAdapter::videoState() const { return m_window ? m_window->videoState() : 0; }
void SingleScreenLiveAdapter::setVideoState(int s) { if (m_window) m_window->setVideoState(s); }
// The window tells just two cases apart: DeviceNotLoggedIn passes true, and whatever other reason
// passes false.
void SingleScreenLiveAdapter::showOpenFailure(OpenFailure why)
{
    if (m_window)
        m_window->showOpenFailure(why == DeviceNotLoggedIn);
}
bool SingleScreenLiveAdapter::isLivePlaying() const { return m_window && m_window->isLivePlaying(); }
void SingleScreenLiveAdapter::setLivePlaying(bool on) { if (m_window) m_window->setLivePlaying(on); }
bool SingleScreenLiveAdapter::isReplaying() const { return m_window && m_window->isReplaying(); }
void SingleScreenLiveAdapter::setReplaying(bool on) { if (m_window) m_window->setReplaying(on); }
bool SingleScreenLiveAdapter::isRecording() const { return m_window && m_window->isRecording(); }
void SingleScreenLiveAdapter::setRecording(bool on) { if (m_window) m_window->setRecording(on); }
bool SingleScreenLiveAdapter::isTalkback() const { return m_window && m_window->isTalkback(); }
void SingleScreenLiveAdapter::setTalkback(bool on) { if (m_window) m_window->setTalkback(on); }
bool SingleScreenLiveAdapter::isAudioOn() const { return m_window && m_window->isAudioOn(); }
void SingleScreenLiveAdapter::setAudioOn(bool on) { if (m_window) m_window->setAudioOn(on); }
bool SingleScreenLiveAdapter::isPtzOpen() const { return m_window && m_window->isPtzOpen(); }
void SingleScreenLiveAdapter::setPtzOpen(bool on) { if (m_window) m_window->setPtzOpen(on); }
bool SingleScreenLiveAdapter::isDigitalZoom() const { return m_window && m_window->isDigitalZoom(); }
void SingleScreenLiveAdapter::setDigitalZoom(bool on) { if (m_window) m_window->setDigitalZoom(on); }
void SingleScreenLiveAdapter::setPlaybackWindow(int f) { if (m_window) m_window->setPlaybackWindow(f); }
void SingleScreenLiveAdapter::startPlaybackTimer() { if (m_window) m_window->startPlaybackTimer(); }
void SingleScreenLiveAdapter::StopPlayBackTimer() { if (m_window) m_window->StopPlayBackTimer(); }
bool SingleScreenLiveAdapter::isPlaying() const { return m_window && m_window->isPlaying(); }

// A hook replaces the window call and does not add to it; the window's own flag stays untouched
// while one is set. The hook is also called when the window is gone, so it must not rely on it.
void SingleScreenLiveAdapter::setRotationEnabled(bool on)
{
    if (m_rotationHook)
        m_rotationHook(on);
    else if (m_window)
        m_window->setRotationEnabled(on);
}

// Device, channel and stream type must all match; other fields are not compared. The same channel
// on another stream type is therefore a different picture. Without a window the answer is false,
// even for default data.
bool SingleScreenLiveAdapter::shows(const PLAYDATA &data) const
{
    if (!m_window)
        return false;
    const PLAYDATA d = m_window->playData();
    return d.deviceId == data.deviceId && d.channel == data.channel && d.streamType == data.streamType;
}

void SingleScreenLiveAdapter::prepareReopen(const PLAYDATA &data)
{
    if (m_window)
        m_window->prepareLiveReopen(data);
}
