// Copies one file byte for byte on its own thread, in 1 MiB blocks with a
// short pause after each, so the disk and the window stay responsive.
// Counts are 64-bit; a failed write stops the copy and removes the partial
// target; so does a cancel. Blocks of zeros are skipped on the target, so a
// sparse file stays sparse.
#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class WorkThread : public QThread
{
    Q_OBJECT
public:
    enum { BlockSize = 1024 * 1024, BlockPauseMs = 10 };

    explicit WorkThread(QObject *parent = nullptr);
    ~WorkThread() override;

    void setPaths(const QString &source, const QString &target);
    // Starts a copy unless one runs; false when one runs.
    bool startCopy();
    // The pause after each block (tests and benchmarks use 0).
    void setBlockPause(int ms) { m_pauseMs = ms; }

signals:
    // Bytes written by the last block.
    void progress(qint64 bytes);
    // The copy ended: done or cancelled.
    void finishedCopy();
    // The copy stopped on an error; no target is left behind.
    void failed(const QString &message);

public slots:
    bool cancelTask();

protected:
    void run() override;

private:
    std::atomic<bool> m_cancel{false};
    QString m_source;
    QString m_target;
    int m_pauseMs = BlockPauseMs;
};
