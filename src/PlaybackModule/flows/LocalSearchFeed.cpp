#include "LocalSearchFeed.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

struct LocalSearchFeed::Run
{
    std::atomic<bool> cancelled{false};
    QMutex mutex;
    LocalFileList found;      // not yet taken by the GUI thread
    bool done = false;
    bool wakePosted = false;
};

LocalSearchFeed::LocalSearchFeed(QObject *parent) : QObject(parent) {}

LocalSearchFeed::~LocalSearchFeed()
{
    cancel();
    for (QThread *t : qAsConst(m_threads)) {
        t->wait();
        delete t;
    }
}

void LocalSearchFeed::start(const RecordSearchCond &cond, const LocalFileSearch::Folders &folders,
                            const LocalFileSearch::FileTime &fileTime)
{
    cancel();
    auto run = std::make_shared<Run>();
    m_current = run;
    // Posts one wake-up while the GUI thread has not taken what was found.
    auto wake = [this, run] {
        if (run->wakePosted)
            return;
        run->wakePosted = true;
        QMetaObject::invokeMethod(this, [this, run] { take(run); }, Qt::QueuedConnection);
    };
    const int sliceRows = m_sliceRows;
    QThread *thread = QThread::create([run, wake, cond, folders, fileTime, sliceRows] {
        LocalFileSearch::Scan how;
        how.fileTime = fileTime;
        how.sliceRows = sliceRows;
        how.cancelled = &run->cancelled;
        how.deliver = [run, wake](const LocalFileList &slice) {
            QMutexLocker lock(&run->mutex);
            run->found.append(slice);
            wake();
        };
        LocalFileSearch::scan(cond, folders, how);
        QMutexLocker lock(&run->mutex);
        run->done = true;
        wake();
    });
    m_threads.append(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeOne(thread);
        thread->deleteLater();
    });
    thread->start();
}

void LocalSearchFeed::cancel()
{
    if (m_current)
        m_current->cancelled = true;
    m_current.reset();
}

void LocalSearchFeed::take(const std::shared_ptr<Run> &run)
{
    // A search replaced or cancelled since is over for the page.
    if (run != m_current)
        return;
    LocalFileList rows;
    bool done = false;
    {
        QMutexLocker lock(&run->mutex);
        rows = std::move(run->found);
        run->found = LocalFileList();
        done = run->done;
        run->wakePosted = false;
    }
    if (!rows.isEmpty())
        emit arrived(rows);
    if (done && run == m_current) {
        m_current.reset();
        emit finished();
    }
}
