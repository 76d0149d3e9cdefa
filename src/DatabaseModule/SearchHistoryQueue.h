#ifndef SEARCHHISTORYQUEUE_H
#define SEARCHHISTORYQUEUE_H

#include "PlaybackDBInfo.h"

#include <QTimer>
#include <QVector>

#include <functional>

// The history rows of alarm searches on their way into the log store. A
// search runs on the GUI thread, so beside another writer of the store it
// waits only briefly: rows the store refused are kept, in order, and written
// at later turns, a pause apart, once the store frees; a later search's rows
// go in behind them. GUI thread only.
class SearchHistoryQueue
{
public:
    // Writes the rows in order, all or none, each inserted row taking its id
    // (a row stored already is not inserted again), waiting at most waitMs
    // for another writer (-1: the connection's own wait): false, with every
    // id 0, when the store refused them.
    using Write = std::function<bool(QVector<SearchLogDBInfo> &rows, int waitMs)>;

    // The longest a write on the GUI thread waits for another writer.
    enum { ShortWaitMs = 50 };
    // The pause before the rows kept are tried again.
    enum { RetryPauseMs = 250 };

    explicit SearchHistoryQueue(Write write);

    // Writes a search's rows behind those kept: how many of the search's
    // rows were inserted now, with their ids; 0, with ids 0, when the store
    // refused and the rows are kept for a later turn.
    int add(QVector<SearchLogDBInfo> &rows);
    // A later turn: writes the rows kept; false when the store refused again
    // (the next turn is set).
    bool retry();
    // Before the store closes: the rows kept, written with the connection's
    // own wait; what the store still refuses is lost, and logged.
    void finish();

    int keptRows() const { return m_kept.size(); }
    // The pause the next turn was set to come after; -1 when none is set.
    int retryInMs() const { return m_retry.isActive() ? m_retry.interval() : -1; }

private:
    // The rows kept, written: true, with the rows as stored (ids set) in
    // *written and none kept, or false with every row kept.
    bool writeKept(int waitMs, QVector<SearchLogDBInfo> *written);

    Write m_write;
    QVector<SearchLogDBInfo> m_kept;
    QTimer m_retry;
};

#endif
