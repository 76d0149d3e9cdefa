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
                            const LocalFileSearch::FileTime &fileTime, std::vector<LocalFileList> released)
{
    cancel();
    auto run = std::make_shared<Run>();
    m_current = run;
    // One wake-up waits at a time, posted after the lock is let go so the
    // GUI thread never waits on a search thread the machine has paused.
    auto hand = [this, run](const LocalFileList *slice) {
        bool post = false;
        {
            QMutexLocker lock(&run->mutex);
            if (slice)
                run->found.append(*slice);
            else
                run->done = true;
            post = !run->wakePosted;
            run->wakePosted = true;
        }
        if (post)
            postTake(run);
    };
    const int sliceRows = m_sliceRows;
    auto toFree = std::make_shared<std::vector<LocalFileList>>(std::move(released));
    QThread *thread = QThread::create([run, hand, cond, folders, fileTime, sliceRows, toFree] {
        toFree->clear();
        LocalFileSearch::Scan how;
        how.fileTime = fileTime;
        how.sliceRows = sliceRows;
        how.cancelled = &run->cancelled;
        how.deliver = [&hand](const LocalFileList &slice) { hand(&slice); };
        LocalFileSearch::scan(cond, folders, how);
        hand(nullptr);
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

void LocalSearchFeed::postTake(const std::shared_ptr<Run> &run)
{
    QMetaObject::invokeMethod(this, [this, run] { take(run); }, Qt::QueuedConnection);
}

void LocalSearchFeed::take(const std::shared_ptr<Run> &run)
{
    // A search replaced or cancelled since is over for the page.
    if (run != m_current)
        return;
    // The search thread holds the lock only to add a slice; should the
    // machine pause it there, the rows are taken a turn later instead.
    if (!run->mutex.tryLock()) {
        postTake(run);
        return;
    }
    // Copied and emptied, not moved: the GUI thread frees nothing the search
    // thread allocated, so it never waits on that thread's allocator.
    LocalFileList rows = run->found;
    run->found.clear();
    const bool done = run->done;
    run->wakePosted = false;
    run->mutex.unlock();
    if (!rows.isEmpty())
        emit arrived(rows);
    if (done && run == m_current) {
        m_current.reset();
        emit finished();
    }
}
