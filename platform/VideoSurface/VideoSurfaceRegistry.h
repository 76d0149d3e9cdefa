#pragma once

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QWidget>

#if defined(VIDEOSURFACE_BUILD)
#define VIDEOSURFACE_API Q_DECL_EXPORT
#else
#define VIDEOSURFACE_API Q_DECL_IMPORT
#endif

// Window handles handed to the back end are ints above 0 from this registry,
// never native window ids, so the same code runs without native child windows
// (offscreen platform included). Handles are never reused within a process.
class VIDEOSURFACE_API VideoSurfaceRegistry
{
public:
    static VideoSurfaceRegistry &instance();

    // Registers a surface and returns its new handle; a surface registered
    // already keeps its handle.
    int registerSurface(QWidget *surface);
    void unregisterSurface(int handle);
    void unregisterSurface(QWidget *surface);

    // The surface behind a handle, or null when unknown or destroyed.
    QWidget *surface(int handle) const;
    int handleOf(const QWidget *surface) const;
    QList<int> handles() const;

private:
    VideoSurfaceRegistry() = default;
    // The live handle of a surface under the lock, 0 when none; a widget
    // that took the address of a destroyed one is not that one.
    int liveHandleOf(const QWidget *surface) const;

    mutable QMutex m_mutex;
    int m_lastHandle = 0;
    QHash<int, QPointer<QWidget>> m_surfaces;
    // The reverse look-up, asked on every painted frame.
    QHash<const QWidget *, int> m_handles;
};
