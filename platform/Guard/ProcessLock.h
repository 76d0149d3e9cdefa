#ifndef PROCESSLOCK_H
#define PROCESSLOCK_H

#include <QString>

// An advisory lock on a file that a client holds for its whole life. The
// kernel drops it when the process ends in any way (crash and kill included),
// so a held lock means a live holder, unlike a shared-memory segment a crashed
// process leaves behind. The descriptor is close-on-exec: programs the client
// starts never inherit the lock.
class ProcessLock
{
public:
    explicit ProcessLock(const QString &path = defaultPath());
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    // The lock every client of this machine's temporary folder shares.
    static QString defaultPath();

    // Takes the lock without waiting; true when this object holds it now.
    bool tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // True while another open file holds the lock (this process included).
    static bool isHeld(const QString &path);
    // Waits until nobody holds the lock, polling every few milliseconds; false
    // when it is still held after timeoutMs.
    static bool waitUntilFree(const QString &path, int timeoutMs);

private:
    QString m_path;
    int m_fd = -1;
};

#endif
