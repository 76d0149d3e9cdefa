/*
 * Wraps flock() on a lock file: tryLock() keeps the descriptor in m_fd while the lock is held, and
 * isHeld() and waitUntilFree() probe through descriptors of their own.
 */
#include "ProcessLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int openLockFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

ProcessLock::ProcessLock(const QString &path) : m_path(path) {}

ProcessLock::~ProcessLock()
{
    unlock();
}

QString ProcessLock::defaultPath()
{
    return QDir::tempPath() + QStringLiteral("/oda740.lock");
}

bool ProcessLock::tryLock()
{
    // A second open would count as a separate flock() owner and clash with the lock this object
    // already holds.
    if (m_fd >= 0)
        return true;
    const int fd = openLockFile(m_path);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void ProcessLock::unlock()
{
    // The file itself stays: deleting it could let two processes lock different files under one
    // path.
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool ProcessLock::isHeld(const QString &path)
{
    const int fd = openLockFile(path);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // closing drops the lock if this probe took it
    return held;
}

bool ProcessLock::waitUntilFree(const QString &path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (!isHeld(path))
            return true;
        // Tested after the probe, so a timeout of 0 still checks the lock once.
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(20);
    }
}
