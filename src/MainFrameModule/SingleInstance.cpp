#include "SingleInstance.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstring>

namespace {

QByteArray readLocked(QSharedMemory &segment)
{
    if (!segment.lock())
        return QByteArray();
    const QByteArray bytes(static_cast<const char *>(segment.constData()), 3);
    segment.unlock();
    return bytes;
}

bool writeLocked(QSharedMemory &segment, const QByteArray &marker)
{
    if (!segment.lock())
        return false;
    std::memcpy(segment.data(), marker.constData(), 3);
    segment.unlock();
    return true;
}

// A client that has just let go of the lock may still be detaching.
const int kCreateRetryMs = 3000;

} // namespace

SingleInstance::SingleInstance(const QString &key, const QString &lockPath)
    : m_segment(key), m_lock(lockPath)
{
}

SingleInstance::~SingleInstance()
{
    if (m_segment.isAttached())
        m_segment.detach();
    m_lock.unlock();
}

SingleInstance::Result SingleInstance::start()
{
    if (!m_lock.tryLock()) {
        // A client is alive. It says so with "AAA"; anything else means it is
        // on its way out (or not yet in), and this start ends without a word.
        return readMarker(m_segment.key()) == runningMarker() ? AlreadyRunning : Refused;
    }
    if (!createSegment()) {
        m_lock.unlock();
        return Refused;
    }
    writeLocked(m_segment, runningMarker());
    return Started;
}

bool SingleInstance::createSegment()
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (m_segment.create(3))
            return true;
        if (m_segment.error() != QSharedMemory::AlreadyExists)
            return false;
        // Nobody alive holds the lock, so the segment is stale: attaching and
        // detaching as its last user removes it.
        if (m_segment.attach())
            m_segment.detach();
        if (timer.elapsed() > kCreateRetryMs)
            return false;
        QThread::msleep(50);
    }
}

QByteArray SingleInstance::readMarker(const QString &key)
{
    QSharedMemory segment(key);
    if (!segment.attach(QSharedMemory::ReadOnly))
        return QByteArray();
    const QByteArray bytes = readLocked(segment);
    segment.detach();
    return bytes;
}

bool SingleInstance::writeRestartMarker(const QString &key)
{
    QSharedMemory segment(key);
    if (!segment.attach())
        return false;
    const bool ok = writeLocked(segment, restartMarker());
    segment.detach();
    return ok;
}
