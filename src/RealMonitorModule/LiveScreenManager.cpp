/*
 * Restarts live windows after a matching device notice. It keeps two lists: the windows registered
 * for each monitor page, and a PLAYDATA record for each handle noted as playing. The notice leads
 * to replayWindowsOfDevice, which finds the window for each of the device's records by handle and
 * then restarts it, leaves it alone or drops the record. addWindow files a window under the
 * current monitor, so setCurrentMonitor has to come first.
 */
#include "LiveScreenManager.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "LiveOpenTracker.h"

LiveScreenManager *LiveScreenManager::instance()
{
    static LiveScreenManager *manager = nullptr;
    if (!manager) {
        manager = new LiveScreenManager;
        // Registered with CCommon once, when the manager is created on first use.
        CCommon::SetLiveScreenRegistry(manager);
    }
    return manager;
}

LiveScreenManager::LiveScreenManager(QObject *parent) : QObject(parent)
{
    // The connection is made only here, so CCommon has to exist before the manager is created for
    // notices to arrive.
    if (CCommon *common = CCommon::existingInstance())
        connect(common, &CCommon::signalDeviceNotice, this, &LiveScreenManager::onSlotRecevieMsg);
    m_starter = [](const PLAYDATA &d) {
        CCommon *common = CCommon::existingInstance();
        const int r = common ? common->StartRealPlay(d.hwnd, d.streamType, d.channel, d.deviceId, 0,
                                                     d.groupId)
                             : -1;
        // The tracker hears only of requests that were accepted, so a failed start leaves no open
        // waiting there.
        if (r >= 0)
            LiveOpenTracker::instance().requestSent(d.hwnd, LiveOpenTracker::Live, d.deviceId,
                                                    d.channel);
        return r;
    };
}

LiveScreenManager::~LiveScreenManager() = default;

void LiveScreenManager::setCurrentMonitor(int monitor, ILiveMonitorPage *page)
{
    m_currentMonitor = monitor;
    // Monitors count from 1 and the array from 0, so monitor 1 is m_pages[0]. A number out of
    // range still becomes the current one, and addWindow then ignores windows.
    if (page && monitor >= 1 && monitor <= MonitorCount)
        m_pages[monitor - 1] = page;
}

void LiveScreenManager::addWindow(ILiveReopenWindow *window)
{
    if (!window || m_currentMonitor < 1 || m_currentMonitor > MonitorCount)
        return;
    // The interface is not itself a QObject, so the cast finds out whether the window is one. Only
    // then can alive() notice its deletion; other windows must be taken out with removeWindow.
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
    // One record per handle: a second add is ignored and the first record keeps its channel and
    // device.
    for (const PLAYDATA &p : qAsConst(m_playing))
        if (p.hwnd == hwnd)
            return;
    PLAYDATA d;
    d.hwnd = hwnd;
    d.streamType = streamType;
    d.channel = channel;
    d.deviceId = deviceId;
    d.windowIndex = 0;
    d.tvScreenId = 0;
    d.groupId = groupId;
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
    // Holds the notice while it is read. Each path from here on must reach the Release below.
    n->AddRef();
    if (n->code == 401 && n->result == 1) {
        bool ok = false;
        // A device id that is not a number is ignored, so it cannot be mistaken for device 0.
        const int device = n->deviceId.toInt(&ok);
        if (ok)
            replayWindowsOfDevice(device);
    }
    n->Release();
}

void LiveScreenManager::replayWindowsOfDevice(int deviceId)
{
    // The index moves on only when a record stays; after a removal the next record has slid into
    // the same place.
    int i = 0;
    while (i < m_playing.size()) {
        // A copy, so it stays valid even if the calls below change m_playing.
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
        if (found && found->videoState() == 1) {
            // Its own open is on the way; that answer decides.
            ++i;
            continue;
        }
        // No window means no page, and the record is then dropped at the end of the loop.
        const ILiveMonitorPage *page = found ? m_pages[monitor] : nullptr;
        if (found && page && !page->isClosed() && !found->isPlaying()) {
            found->prepareReopen(r);
            // The result is not used: the record stays even if the start fails, so a later notice
            // can try again.
            if (m_starter)
                m_starter(r);
            ++i;
            continue;
        }
        // Reached when no living window has this handle, its page is missing or closed, or the
        // window already plays.
        m_playing.removeAt(i);
    }
}
