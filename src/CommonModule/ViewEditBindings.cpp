/*
 * Holds the bindings of the view in edit and rotates them in the preview panel. Edits change the
 * map under one mutex, the getters return copies, and a one-second timer runs previewStep over the
 * same map. The front binding of a window's list is the next to show; once shown it moves to the
 * back, so the list order is itself the state of the rotation. The panel pointer lives outside the
 * instance and survives deleteInstance.
 */
#include "ViewEditBindings.h"

#include "CCommon.h"
#include "IPlanViewPanel.h"
#include "StoreViewSource.h"

#include <algorithm>

namespace {
ViewEditBindings *s_instance = nullptr;
IPlanViewPanel *s_previewPanel = nullptr;
}

ViewEditBindings *ViewEditBindings::instance()
{
    if (!s_instance)
        s_instance = new ViewEditBindings;
    return s_instance;
}

ViewEditBindings *ViewEditBindings::existingInstance()
{
    return s_instance;
}

void ViewEditBindings::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void ViewEditBindings::setPreviewPanel(IPlanViewPanel *panel)
{
    s_previewPanel = panel;
}

ViewEditBindings::ViewEditBindings()
{
    QObject::connect(&m_previewTimer, &QTimer::timeout, &m_previewTimer, [this] { previewStep(); });
}

// Bindings from the store are appended to those already held, so clear() has to come first when
// one view is to replace another. With any read but 1 only the view id changes.
void ViewEditBindings::load(int viewId, int read)
{
    PlanViewDBInfo view;
    QList<ChannelBindRecord> bindings;
    const bool fromStore = read == 1;
    if (fromStore) {
        // The store is read before the mutex is taken, so a slow read does not block the getters
        // or the preview.
        IViewStoreSource *source = StoreViewSource::active();
        source->view(viewId, &view);
        bindings = source->bindings(viewId);
        // Stable, so the bindings of one window keep the store's order, which becomes their
        // rotation order.
        std::stable_sort(bindings.begin(), bindings.end(),
                         [](const ChannelBindRecord &a, const ChannelBindRecord &b) {
                             return a.wndIndex < b.wndIndex;
                         });
    }
    QMutexLocker lock(&m_mutex);
    if (fromStore) {
        m_view = view;
        for (ChannelBindRecord b : bindings) {
            if (m_view.tvSN > 0)
                ++b.waynum;
            m_bindings[b.wndIndex].append(b);
        }
    }
    m_viewId = viewId;
}

void ViewEditBindings::clear()
{
    QMutexLocker lock(&m_mutex);
    m_bindings.clear();
    m_lastSwitch.clear();
    m_viewId = -1;
    m_view.id = -1;
    m_view.planviewId = -1;
    m_view.name.clear();
    m_view.wndNum = 4;
    m_view.demo.clear();
}

void ViewEditBindings::add(int window, const ChannelBindRecord &binding)
{
    QMutexLocker lock(&m_mutex);
    m_bindings[window].append(binding);
}

void ViewEditBindings::removeWindow(int window)
{
    QMutexLocker lock(&m_mutex);
    if (window >= 1) {
        // For a window not held yet this inserts an empty list, which previewStep skips.
        m_bindings[window].clear();
        return;
    }
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it)
        it.value().clear();
    m_lastSwitch.clear();
}

void ViewEditBindings::removeDevice(int device)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        QList<ChannelBindRecord> &list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [device](const ChannelBindRecord &b) { return b.deviceId == device; }),
                   list.end());
    }
}

// Matches the window index inside each binding, not the map key it was added under; setPlayTime
// does the same.
void ViewEditBindings::setStream(int window, int streamType)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it)
        for (ChannelBindRecord &b : it.value())
            if (b.wndIndex == window)
                b.frameType = streamType;
}

void ViewEditBindings::setPlayTime(int window, int seconds)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it)
        for (ChannelBindRecord &b : it.value())
            if (b.wndIndex == window)
                b.playTime = seconds;
}

ViewWindowBindings ViewEditBindings::bindings() const
{
    QMutexLocker lock(&m_mutex);
    return m_bindings;
}

int ViewEditBindings::viewId() const
{
    QMutexLocker lock(&m_mutex);
    return m_viewId;
}

PlanViewDBInfo ViewEditBindings::view() const
{
    QMutexLocker lock(&m_mutex);
    return m_view;
}

void ViewEditBindings::startPreview()
{
    m_previewTimer.start(1000);
}

void ViewEditBindings::stopPreview()
{
    m_previewTimer.stop();
}

void ViewEditBindings::previewStep()
{
    IPlanViewPanel *panel = s_previewPanel;
    CCommon *bridge = CCommon::existingInstance();
    // Held through the panel and bridge calls below. The mutex is not recursive, so none of them
    // may come back into this class on the same thread.
    QMutexLocker lock(&m_mutex);
    if (m_viewId <= 0 || !panel || !bridge)
        return;
    const qint64 now = bridge->NoticeNow();
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        QList<ChannelBindRecord> &list = it.value();
        if (list.isEmpty())
            continue;
        const ChannelBindRecord b = list.first();
        if (b.hold == 1)
            continue;
        IPlanViewWindow *w = panel->windowAt(it.key());
        if (!w)
            continue;
        const int handle = w->videoHandle();
        const qint64 last = m_lastSwitch.value(handle, 0);
        // The dwell counts from the last start on this video handle: with playTime 10 and a start
        // at 100, a step at 109 skips the window and one at 110 goes on.
        if (now - last < b.playTime)
            continue;
        if (w->isLivePlaying()) {
            int hwnd = 0, stream = 0, channel = 0, device = 0;
            w->playTarget(&hwnd, &stream, &channel, &device);
            if (device == b.deviceId && channel == b.waynum && stream == b.frameType
                && hwnd == handle) {
                int playing = 0;
                bridge->GetChannelState(device, channel, stream, &playing, nullptr, nullptr, nullptr);
                // The wanted channel already runs and is left alone, so a window with a single
                // binding does not restart at each dwell. The old start time stays, so the next
                // binding need not wait a full dwell.
                if (playing > 0 && w->isPlaying()) {
                    list.append(list.takeFirst());
                    continue;
                }
            }
            // Stops what playTarget reported, which can differ from the binding about to start.
            bridge->StopRealPlay(hwnd, stream, channel, device, 0);
        }
        w->preparePlay(handle, b.frameType, b.waynum, b.deviceId, b.wndIndex, b.groupid);
        bridge->StartRealPlay(handle, b.frameType, b.waynum, b.deviceId, 0, b.groupid);
        m_lastSwitch.insert(handle, now);
        list.append(list.takeFirst());
    }
}
