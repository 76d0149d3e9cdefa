#ifndef SEARCHHISTORYQUEUE_H
#define SEARCHHISTORYQUEUE_H

#include "PlaybackDBInfo.h"

#include <QTimer>
#include <QVector>

#include <deque>
#include <functional>

// The history rows of alarm searches on their way into the log store. A
// search runs on the GUI thread, so beside another writer of the store it
// waits only briefly: searches the store refused are kept, in order, and
// written at later turns, a pause apart, once the store frees; a later
// search's rows go in behind them. A turn writes the searches kept one at a
// time, each whole in a transaction of its own, until it has taken
// TurnBudgetMs, so a long backlog never holds the window much longer than
// one search's own write. GUI thread only.
class SearchHistoryQueue
{
public:
    // Writes the rows in order, all or none, each inserted row taking its id
    // (a row stored already is not inserted again), waiting at most waitMs
    // for another writer (-1: the connection's own wait): false, with every
    // id 0, when the store refused them.
    using Write = std::function<bool(QVector<SearchLogDBInfo> &rows, int waitMs)>;
    // Milliseconds of a monotonic clock, which times the turns.
    using Clock = std::function<qint64()>;

    // The longest a write on the GUI thread waits for another writer.
    enum { ShortWaitMs = 50 };
    // The pause before the searches kept are tried again after a refusal.
    enum { RetryPauseMs = 250 };
    // A turn writes no further search once it has taken this long ...
    enum { TurnBudgetMs = 50 };
    // ... and the next turn comes this long after it.
    enum { NextTurnMs = 10 };
    // The most rows kept (some 22 MB: 20 searches over 3,200 channels); past
    // it the oldest searches are given up, and logged as lost.
    enum { MaxKeptRows = 64000 };

    // Without a clock: the system's.
    explicit SearchHistoryQueue(Write write, Clock nowMs = Clock());

    void setClock(Clock nowMs);

    // Writes a search's rows behind those kept: how many of the search's
    // rows were inserted now, with their ids; 0, with ids 0, when the store
    // refused or the searches before it took the turn: the rows are kept for
    // a later turn.
    int add(QVector<SearchLogDBInfo> &rows);
    // A later turn: writes searches kept; false when the store refused
    // again. The next turn is set while searches are kept.
    bool retry();
    // Before the store closes: the searches kept, written with the
    // connection's own wait; what the store still refuses is lost, and logged.
    void finish();
    // Gives up the rows kept that covered says are taken out of the history
    // (written after its rows were deleted, they would bring them back).
    void drop(const std::function<bool(const SearchLogDBInfo &)> &covered);

    int keptRows() const { return m_keptRows; }
    int keptSearches() const { return int(m_kept.size()); }
    // The pause the next turn was set to come after; -1 when none is set.
    int retryInMs() const { return m_retry.isActive() ? m_retry.interval() : -1; }

private:
    enum class Turn { Refused, Written, Left };
    // Writes the searches kept, oldest first, while the turn's budget lasts;
    // the last one written is moved into *last when given.
    Turn writeKept(QVector<SearchLogDBInfo> *last);
    // Keeps a search behind the others, giving up the oldest past the bound.
    void keep(const QVector<SearchLogDBInfo> &rows);
    void popFront();
    void logLost(int searches, int rows, const char *why) const;

    Write m_write;
    Clock m_nowMs;
    // Each search's rows, kept once; ids are written into them as they go in.
    std::deque<QVector<SearchLogDBInfo>> m_kept;
    int m_keptRows = 0;
    QTimer m_retry;
};

#endif
