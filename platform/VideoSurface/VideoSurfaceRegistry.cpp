#include "VideoSurfaceRegistry.h"

VideoSurfaceRegistry &VideoSurfaceRegistry::instance()
{
    static VideoSurfaceRegistry registry;
    return registry;
}

int VideoSurfaceRegistry::registerSurface(QWidget *surface)
{
    if (!surface)
        return 0;
    QMutexLocker lock(&m_mutex);
    for (auto it = m_surfaces.cbegin(); it != m_surfaces.cend(); ++it) {
        if (it.value() == surface)
            return it.key();
    }
    const int handle = ++m_lastHandle;
    m_surfaces.insert(handle, surface);
    return handle;
}

void VideoSurfaceRegistry::unregisterSurface(int handle)
{
    QMutexLocker lock(&m_mutex);
    m_surfaces.remove(handle);
}

void VideoSurfaceRegistry::unregisterSurface(QWidget *surface)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_surfaces.begin(); it != m_surfaces.end();) {
        if (it.value() == surface || it.value().isNull())
            it = m_surfaces.erase(it);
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
    for (auto it = m_surfaces.cbegin(); it != m_surfaces.cend(); ++it) {
        if (it.value() == surface)
            return it.key();
    }
    return 0;
}

QList<int> VideoSurfaceRegistry::handles() const
{
    QMutexLocker lock(&m_mutex);
    return m_surfaces.keys();
}
