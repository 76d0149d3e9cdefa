/*
 * Keeps two kinds of record: the windows of each monitor page, and the channel each window handle
 * was last asked to play. A successful device login notice walks the play records of that device,
 * finds each one's window by handle and sends the open request again. Windows are filed under the
 * current monitor, so setCurrentMonitor has to run before addWindow. Records whose window can no
 * longer take the video are dropped during that walk.
 */
#include "LiveScreenManager.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "LiveOpenTracker.h"
#include "DeviceNoticeView.h"

LiveScreenManager *LiveScreenManager::instance()
{
    // The manager has no parent and is not deleted here, so the pointer registered with CCommon
    // stays usable.
    static LiveScreenManager *manager = nullptr;
    if (!manager) {
        manager = new LiveScreenManager;
        CCommon::SetLiveScreenRegistry(manager);
    }
    // Made before the bridge existed: it starts listening once it does.
    manager->listen();
    return manager;
}

LiveScreenManager::LiveScreenManager(QObject *parent) : QObject(parent)
{
    listen();
    m_starter = [](const PLAYDATA &d) {
        CCommon *common = CCommon::existingInstance();
        return common ? common->StartRealPlay(d.hwnd, d.streamType, d.channel, d.deviceId, 0,
                                              d.groupId)
                      : -1;
    };
}

LiveScreenManager::~LiveScreenManager() = default;

// Cheap to call again: it returns at once while the source is unchanged. m_source turns null when
// that CCommon is destroyed, so a later one gets connected.
void LiveScreenManager::listen()
{
    CCommon *common = CCommon::existingInstance();
    if (!common || m_source.data() == common)
        return;
    m_source = common;
    connect(common, &CCommon::signalDeviceNotice, this, &LiveScreenManager::onSlotRecevieMsg,
            Qt::UniqueConnection);
}

void LiveScreenManager::setCurrentMonitor(int monitor, ILiveMonitorPage *page)
{
    // Stored even when out of range; addWindow then refuses windows until a monitor from 1 to 4 is
    // set.
    m_currentMonitor = monitor;
    if (page && monitor >= 1 && monitor <= MonitorCount)
        m_pages[monitor - 1] = page;
}

void LiveScreenManager::addWindow(ILiveReopenWindow *window)
{
    if (!window || m_currentMonitor < 1 || m_currentMonitor > MonitorCount)
        return;
    // The interface does not derive from QObject, so this is a cross-cast that may give null. The
    // isObject flag records that, because a null QPointer alone could also mean a destroyed
    // window.
    QObject *object = dynamic_cast<QObject *>(window);
    m_windows[m_currentMonitor - 1].append({window, object, object != nullptr});
}

void LiveScreenManager::removeWindow(ILiveReopenWindow *window)
{
    for (QList<Entry> &list : m_windows)
        for (int i = list.size() - 1; i >= 0; --i)
            if (list.at(i).window == window)
                list.removeAt(i);
}

bool LiveScreenManager::alive(const Entry &e) const
{
    // A window that is a QObject counts only while it exists.
    return e.window && (!e.isObject || !e.object.isNull());
}

void LiveScreenManager::addPlayingWindow(int hwnd, int channel, int streamType, int deviceId,
                                         int groupId)
{
    PLAYDATA d;
    d.hwnd = hwnd;
    d.streamType = streamType;
    d.channel = channel;
    d.deviceId = deviceId;
    d.windowIndex = 0;
    d.tvScreenId = 0;
    d.groupId = groupId;
    // One registration per window: the newest request says what the window
    // should show again (a re-open repeats the same one).
    for (PLAYDATA &p : m_playing) {
        if (p.hwnd == hwnd) {
            p = d;
            return;
        }
    }
    m_playing.append(d);
}

void LiveScreenManager::removePlayingWindow(int hwnd)
{
    for (int i = 0; i < m_playing.size(); ++i) {
        if (m_playing.at(i).hwnd == hwnd) {
            m_playing.removeAt(i);
            return;
        }
    }
}

void LiveScreenManager::onSlotRecevieMsg(void *pMsg)
{
    if (m_playing.isEmpty() || !pMsg)
        return;
    auto *n = static_cast<DEVICENOTICE *>(pMsg);
    // Holds the notice while login reads from it; keep the matching Release reachable on every
    // path.
    n->AddRef();
    const DeviceNoticeView login(*n);
    if (login.code() == LogicCode::LoginDevice && login.succeeded()) {
        bool ok = false;
        const int device = login.deviceId(&ok);
        if (ok)
            replayWindowsOfDevice(device);
    }
    n->Release();
}

// Each record of the device ends in one of three ways: kept because its window is already opening
// or showing it, kept and requested again, or removed.
void LiveScreenManager::replayWindowsOfDevice(int deviceId)
{
    int i = 0;
    while (i < m_playing.size()) {
        // A copy, because the start request may register the window again and change m_playing.
        // The same handle is overwritten in place, so i still points at this record.
        const PLAYDATA r = m_playing.at(i);
        if (r.deviceId != deviceId) {
            ++i;
            continue;
        }
        ILiveReopenWindow *found = nullptr;
        int monitor = 0;
        for (int m = 0; m < MonitorCount && !found; ++m) {
            for (const Entry &e : qAsConst(m_windows[m])) {
                if (alive(e) && e.window->videoHandle() == r.hwnd) {
                    found = e.window;
                    monitor = m;
                    break;
                }
            }
        }
        if (found && (found->videoState() == 1 || (found->isPlaying() && found->shows(r)))) {
            // Its own open is on the way, or it shows this very channel (the
            // device logged in again without going away): it stays registered.
            ++i;
            continue;
        }
        const ILiveMonitorPage *page = found ? m_pages[monitor] : nullptr;
        if (found && page && !page->isClosed() && !found->isPlaying()) {
            // Comes before the request, so the window is already in state 1 when the answer
            // arrives.
            found->prepareReopen(r);
            // The grid matches the answer to this request like to its own.
            if (m_starter && m_starter(r) >= 0)
                LiveOpenTracker::instance().requestSent(r.hwnd, LiveOpenTracker::Live, r.deviceId,
                                                        r.channel, r.streamType);
            ++i;
            continue;
        }
        // Reached when the window is gone, its page is closed or not set, or it plays something
        // else. The index stays put: after removing entry 0, the former entry 1 is the next one at
        // 0.
        m_playing.removeAt(i);
    }
}
