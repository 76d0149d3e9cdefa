#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include "ProcessLock.h"

#include <QByteArray>
#include <QSharedMemory>
#include <QString>

// One client per machine. A three-byte shared-memory segment holds "AAA"
// while a client runs and "BBB" once it ends for a restart. Whether a client
// is alive is decided by the process lock it holds, never by the segment
// alone: a segment a crashed client left behind is removed and the start goes on.
class SingleInstance
{
public:
    enum Result {
        Started,        // this process is the running client now
        AlreadyRunning, // a live client runs: tell the operator, then end
        Refused         // a live client is ending or starting: end silently
    };

    static QString segmentKey() { return QStringLiteral("oda740"); }
    static QByteArray runningMarker() { return QByteArrayLiteral("AAA"); }
    static QByteArray restartMarker() { return QByteArrayLiteral("BBB"); }
    static constexpr int RestartExitCode = 5;

    explicit SingleInstance(const QString &key = segmentKey(),
                            const QString &lockPath = ProcessLock::defaultPath());
    // Detaches before it lets go of the lock, so a client started after the
    // lock is free never meets this process's segment.
    ~SingleInstance();

    Result start();
    bool isRunning() const { return m_lock.isLocked() && m_segment.isAttached(); }

    // Reads the three bytes of a live segment; empty when none can be attached.
    static QByteArray readMarker(const QString &key = segmentKey());
    // Writes "BBB" into the live segment (logout, before the restart code).
    static bool writeRestartMarker(const QString &key = segmentKey());

private:
    bool createSegment();

    QSharedMemory m_segment;
    ProcessLock m_lock;
};

#endif
