// Remembers which video windows of the live monitor pages were asked to show
// which live channel, so their video comes back by itself when a device that
// went away logs in again. Registrations are made and removed by the
// back-end bridge through ILiveScreenRegistry.
#pragma once

#include "ILiveScreenRegistry.h"
#include "PlayData.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// A video window as the manager re-opens it.
class ILiveReopenWindow
{
public:
    virtual ~ILiveReopenWindow() = default;
    virtual int videoHandle() const = 0;
    virtual int videoState() const = 0;   // 0 closed, 1 open requested, 2 playing
    virtual bool isPlaying() const = 0;   // live or replay
    // Video state 1, live on, takes the play data.
    virtual void prepareReopen(const PLAYDATA &data) = 0;
    // Whether the window shows that device's channel and stream now.
    virtual bool shows(const PLAYDATA &data) const = 0;
};

// A live monitor page.
class ILiveMonitorPage
{
public:
    virtual ~ILiveMonitorPage() = default;
    virtual bool isClosed() const = 0;
};

class LiveScreenManager : public QObject, public ILiveScreenRegistry
{
    Q_OBJECT
public:
    enum { MonitorCount = 4 };
    // Sends the open request (request 201); returns its result.
    using Starter = std::function<int(const PLAYDATA &data)>;

    // The process's manager, made on first use; it is installed as the
    // bridge's registry and listens to its notices when the bridge exists.
    static LiveScreenManager *instance();

    explicit LiveScreenManager(QObject *parent = nullptr);
    ~LiveScreenManager() override;

    void setStarter(Starter starter) { m_starter = std::move(starter); }

    void setCurrentMonitor(int monitor, ILiveMonitorPage *page);
    int currentMonitor() const { return m_currentMonitor; }
    void addWindow(ILiveReopenWindow *window);
    // A window that goes away before the manager (a grid destroyed early).
    void removeWindow(ILiveReopenWindow *window);

    void addPlayingWindow(int hwnd, int channel, int streamType, int deviceId, int groupId) override;
    void removePlayingWindow(int hwnd) override;
    QList<PLAYDATA> playingList() const { return m_playing; }

    void replayWindowsOfDevice(int deviceId);

public slots:
    void onSlotRecevieMsg(void *pMsg);

private:
    struct Entry
    {
        ILiveReopenWindow *window;
        QPointer<QObject> object;  // notices the end of a window that is a QObject
        bool isObject;
    };
    bool alive(const Entry &e) const;
    void listen();

    QList<Entry> m_windows[MonitorCount];
    ILiveMonitorPage *m_pages[MonitorCount] = {nullptr, nullptr, nullptr, nullptr};
    QList<PLAYDATA> m_playing;
    int m_currentMonitor = 0;
    Starter m_starter;
    QPointer<QObject> m_source;  // the bridge whose notices are heard
};
