/*
 * Copies a file block by block in run(), with an atomic flag as the only way to stop it early. The
 * owner calls setPaths, then startCopy, and follows the progress, finishedCopy and failed signals.
 * The paths are plain members that run() reads without a lock, so they may change only while the
 * thread is idle. A run ends in one finishedCopy or one failed signal.
 */
#include "WorkThread.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

WorkThread::WorkThread(QObject *parent) : QThread(parent) {}

WorkThread::~WorkThread()
{
    // The thread must have ended before its QThread is destroyed, so the destructor asks it to
    // stop and blocks until the current block and its pause are over.
    m_cancel = true;
    wait();
}

void WorkThread::setPaths(const QString &source, const QString &target)
{
    if (isRunning())
        return;
    m_source = source;
    m_target = target;
}

bool WorkThread::startCopy()
{
    if (isRunning())
        return false;
    m_cancel = false;
    start();
    return true;
}

bool WorkThread::cancelTask()
{
    // Only raises the flag; the copy notices it before its next block, or after the loop if the
    // last block is already done.
    if (isRunning())
        m_cancel = true;
    return false;
}

void WorkThread::run()
{
    // A missing path counts as an ended copy, not as a failure.
    if (m_source.isEmpty() || m_target.isEmpty()) {
        m_cancel = false;
        emit finishedCopy();
        return;
    }
    QFile source(m_source);
    if (!source.open(QIODevice::ReadOnly)) {
        emit failed(tr("Cannot read file %1:\n%2.").arg(QFileInfo(m_source).fileName(), source.errorString()));
        return;
    }
    QFile target(m_target);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        emit failed(tr("Cannot write file %1:\n%2.").arg(QFileInfo(m_target).fileName(), target.errorString()));
        return;
    }
    std::vector<char> buffer(BlockSize);
    const std::vector<char> zeros(BlockSize, 0);
    qint64 written = 0;
    QString error;
    while (!source.atEnd()) {
        if (m_cancel)
            break;
        const qint64 n = source.read(buffer.data(), BlockSize);
        if (n < 0) {
            error = tr("Cannot read file %1:\n%2.").arg(QFileInfo(m_source).fileName(), source.errorString());
            break;
        }
        if (n == 0)
            break;
        // The target was truncated on opening, so a range that is skipped by seeking holds no old
        // bytes.
        const bool hole = std::memcmp(buffer.data(), zeros.data(), size_t(n)) == 0;
        const bool ok = hole ? target.seek(written + n) : target.write(buffer.data(), n) == n;
        if (!ok) {
            error = tr("Cannot write file %1:\n%2.").arg(QFileInfo(m_target).fileName(), target.errorString());
            break;
        }
        // Skipped blocks count too, so this is also the target offset of the next block. If the
        // last of three full blocks is zeros, the target is 2 MiB long while written is 3 MiB, and
        // the resize below makes up the difference.
        written += n;
        emit progress(n);
        if (m_pauseMs > 0)
            msleep(ulong(m_pauseMs));
    }
    // A skipped zero block at the end still counts toward the size.
    if (error.isEmpty() && !m_cancel && target.size() < written && !target.resize(written))
        error = tr("Cannot write file %1:\n%2.").arg(QFileInfo(m_target).fileName(), target.errorString());
    if (error.isEmpty() && !m_cancel && !target.flush())
        error = tr("Cannot write file %1:\n%2.").arg(QFileInfo(m_target).fileName(), target.errorString());
    source.close();
    target.close();
    // Read before the flag is cleared for the next run. A cancel that arrives after the last block
    // still counts here and removes the finished target.
    const bool cancelled = m_cancel;
    m_cancel = false;
    if (cancelled || !error.isEmpty())
        QFile::remove(m_target);
    if (!error.isEmpty()) {
        emit failed(error);
        return;
    }
    emit finishedCopy();
}
