/*
 * Maps widgets to int handles and back under one mutex. m_surfaces holds guarded pointers that
 * turn null when a widget dies, while m_handles is keyed by bare addresses that can outlive
 * theirs, so a handle found by address counts only if m_surfaces still leads to the same widget.
 * The public methods lock first and then call liveHandleOf, which must not lock again because the
 * mutex is not recursive.
 */
#include "VideoSurfaceRegistry.h"

VideoSurfaceRegistry &VideoSurfaceRegistry::instance()
{
    static VideoSurfaceRegistry registry;
    return registry;
}

int VideoSurfaceRegistry::liveHandleOf(const QWidget *surface) const
{
    const int handle = m_handles.value(surface, 0);
    if (handle == 0)
        return 0;
    const QPointer<QWidget> known = m_surfaces.value(handle);
    return known && known.data() == surface ? handle : 0;
}

int VideoSurfaceRegistry::registerSurface(QWidget *surface)
{
    if (!surface)
        return 0;
    QMutexLocker lock(&m_mutex);
    if (const int handle = liveHandleOf(surface))
        return handle;
    // A destroyed surface at the same address leaves its handle behind.
    m_surfaces.remove(m_handles.value(surface, 0));
    // Counting up before use makes the first handle 1, which leaves 0 free to mean none. The
    // insert into m_handles below overwrites a stale entry for the same address.
    const int handle = ++m_lastHandle;
    m_surfaces.insert(handle, surface);
    m_handles.insert(surface, handle);
    return handle;
}

void VideoSurfaceRegistry::unregisterSurface(int handle)
{
    QMutexLocker lock(&m_mutex);
    // The widget may be destroyed already, so the reverse entry is searched by handle instead of
    // by address. Handles are unique, so the first match is the one.
    for (auto it = m_handles.begin(); it != m_handles.end(); ++it) {
        if (it.value() == handle) {
            m_handles.erase(it);
            break;
        }
    }
    m_surfaces.remove(handle);
}

void VideoSurfaceRegistry::unregisterSurface(QWidget *surface)
{
    QMutexLocker lock(&m_mutex);
    m_handles.remove(surface);
    // Surfaces destroyed without unregistering go too.
    for (auto it = m_surfaces.begin(); it != m_surfaces.end();) {
        if (it.value() == surface || it.value().isNull())
            it = m_surfaces.erase(it);
        else
            ++it;
    }
    // This pass has to follow the one above: it drops the reverse entries whose handles were just
    // removed.
    for (auto it = m_handles.begin(); it != m_handles.end();) {
        if (!m_surfaces.contains(it.value()))
            it = m_handles.erase(it);
        else
            ++it;
    }
}

QWidget *VideoSurfaceRegistry::surface(int handle) const
{
    QMutexLocker lock(&m_mutex);
    return m_surfaces.value(handle).data();
}

int VideoSurfaceRegistry::handleOf(const QWidget *surface) const
{
    QMutexLocker lock(&m_mutex);
    return liveHandleOf(surface);
}

QList<int> VideoSurfaceRegistry::handles() const
{
    QMutexLocker lock(&m_mutex);
    // Handles of destroyed widgets stay listed until they are swept, and surface() gives null for
    // them. The order is that of a QHash, so unspecified.
    return m_surfaces.keys();
}
