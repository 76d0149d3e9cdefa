// Runs the local search on a thread of its own and hands its rows to the
// GUI thread as they are found. However many slices the thread has found
// meanwhile, the GUI thread takes them in one step a turn of its event loop,
// so a fast search never floods the loop. A new search, or cancel(), ends
// the one before: nothing of it arrives afterwards.
#pragma once

#include "LocalFileList.h"
#include "LocalFileSearch.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class QThread;

class LocalSearchFeed : public QObject
{
    Q_OBJECT
public:
    explicit LocalSearchFeed(QObject *parent = nullptr);
    // Cancels a running search and waits for its thread.
    ~LocalSearchFeed() override;

    // Tests hand on smaller slices.
    void setSliceRows(int rows) { m_sliceRows = qMax(1, rows); }
    // `released`: rows the page let go, freed by the search's thread before
    // it scans. Their memory came from an earlier search thread's allocator,
    // which the new one is likely to use again: freed on the GUI thread, each
    // free could wait for the new thread to let go of it.
    void start(const RecordSearchCond &cond, const LocalFileSearch::Folders &folders,
               const LocalFileSearch::FileTime &fileTime, std::vector<LocalFileList> released = {});
    void cancel();
    bool isRunning() const { return m_current != nullptr; }

signals:
    // The rows found since the last, in the search's order.
    void arrived(const LocalFileList &rows);
    // The search is over; everything it found has arrived.
    void finished();

private:
    struct Run;
    // Asks the GUI thread to take what the run found; any thread.
    void postTake(const std::shared_ptr<Run> &run);
    void take(const std::shared_ptr<Run> &run);

    int m_sliceRows = LocalFileList::BlockRows;
    std::shared_ptr<Run> m_current;
    QList<QThread *> m_threads;
};
