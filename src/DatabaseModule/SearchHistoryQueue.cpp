/*
 * Writes search history through a supplied function and keeps in memory, in order of arrival, the
 * searches that function refuses. While anything is kept, a new search queues behind it, so a
 * later one does not overtake an earlier one. A single-shot timer drives the retries, and each
 * turn that leaves searches behind starts it again. The timer needs a running event loop, and
 * finish() makes the last attempt before what remains is given up.
 */
#include "SearchHistoryQueue.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>

namespace {

// Counts from an arbitrary reference, so only differences between two readings have a meaning.
qint64 monotonicNowMs()
{
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

int inserted(const QVector<SearchLogDBInfo> &rows)
{
    return int(std::count_if(rows.begin(), rows.end(), [](const SearchLogDBInfo &s) { return s.id > 0; }));
}

} // namespace

SearchHistoryQueue::SearchHistoryQueue(Write write, Clock nowMs)
    : m_write(std::move(write))
{
    setClock(std::move(nowMs));
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { retry(); });
}

void SearchHistoryQueue::setClock(Clock nowMs)
{
    m_nowMs = nowMs ? std::move(nowMs) : Clock(&monotonicNowMs);
}

int SearchHistoryQueue::add(QVector<SearchLogDBInfo> &rows)
{
    // inserted() counts ids above 0, so ids left from earlier use must not pass for rows written
    // now.
    for (SearchLogDBInfo &s : rows)
        s.id = 0;
    Turn turn = Turn::Refused;
    QVector<SearchLogDBInfo> last;
    if (m_kept.empty()) {
        // Nothing before it: written from the caller's rows, kept only when refused.
        if (m_write && m_write(rows, ShortWaitMs))
            return inserted(rows);
        keep(rows);
        m_retry.start(RetryPauseMs);
    } else {
        keep(rows);
        turn = writeKept(&last);
    }
    if (turn == Turn::Refused)
        qDebug() << "SearchHistoryQueue: the log store is busy;" << rows.size() << "rows of the search history are kept,"
                 << m_keptRows << "in all, until it frees";
    // Left also ends here: this search is then still queued, and the timer will bring it in later.
    if (turn != Turn::Written)
        return 0;
    // Every search kept went in, this one last.
    for (int i = 0; i < rows.size() && i < last.size(); ++i)
        rows[i].id = last.at(i).id;
    return inserted(rows);
}

bool SearchHistoryQueue::retry()
{
    // Taken first because writeKept() lowers m_keptRows as it goes.
    const int before = m_keptRows;
    const Turn turn = writeKept(nullptr);
    if (turn == Turn::Written && before > 0)
        qDebug() << "SearchHistoryQueue: the search history kept is written," << before << "rows";
    return turn != Turn::Refused;
}

void SearchHistoryQueue::finish()
{
    m_retry.stop();
    // No time budget applies here. The first refusal ends the loop, and that search and all behind
    // it are logged as lost.
    while (!m_kept.empty() && m_write && m_write(m_kept.front(), -1))
        popFront();
    if (m_kept.empty())
        return;
    logLost(int(m_kept.size()), m_keptRows, "the log store closed while another writer held it");
    m_kept.clear();
    m_keptRows = 0;
}

void SearchHistoryQueue::drop(const std::function<bool(const SearchLogDBInfo &)> &covered)
{
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        QVector<SearchLogDBInfo> &rows = *it;
        const int before = rows.size();
        rows.erase(std::remove_if(rows.begin(), rows.end(), covered), rows.end());
        // A search of 5 rows with 2 covered shrinks to 3, and the total falls by 2. A search left
        // without rows is removed whole.
        m_keptRows -= before - rows.size();
        it = rows.isEmpty() ? m_kept.erase(it) : it + 1;
    }
    if (m_kept.empty())
        m_retry.stop();
}

SearchHistoryQueue::Turn SearchHistoryQueue::writeKept(QVector<SearchLogDBInfo> *last)
{
    m_retry.stop();
    const qint64 began = m_nowMs();
    while (!m_kept.empty()) {
        if (m_nowMs() - began >= TurnBudgetMs) {
            m_retry.start(NextTurnMs);
            return Turn::Left;
        }
        QVector<SearchLogDBInfo> &rows = m_kept.front();
        // A refused search stays at the front, so the next turn starts with it and the order
        // holds.
        if (!m_write || !m_write(rows, ShortWaitMs)) {
            m_retry.start(RetryPauseMs);
            return Turn::Refused;
        }
        // Copied before popFront() destroys the rows. After a full turn last holds the newest
        // search with the ids it was given.
        if (last)
            *last = rows;
        popFront();
    }
    return Turn::Written;
}

// Oldest searches make room first. If the limit were 100, with 40 and 40 kept and 50 arriving, the
// total of 130 drops to 90 after one removal.
void SearchHistoryQueue::keep(const QVector<SearchLogDBInfo> &rows)
{
    m_kept.push_back(rows);
    m_keptRows += rows.size();
    int searches = 0;
    int lost = 0;
    // The newest search is kept whole, whatever its size.
    while (m_keptRows > MaxKeptRows && m_kept.size() > 1) {
        ++searches;
        lost += m_kept.front().size();
        popFront();
    }
    if (searches > 0)
        logLost(searches, lost, "more searches came than are kept while the log store is busy");
}

// Needs a kept search. The size is subtracted while the front still exists, which keeps m_keptRows
// equal to the sum over the queue.
void SearchHistoryQueue::popFront()
{
    m_keptRows -= m_kept.front().size();
    m_kept.pop_front();
}

void SearchHistoryQueue::logLost(int searches, int rows, const char *why) const
{
    qWarning().nospace() << "SearchHistoryQueue: " << why << "; the history of " << searches << " searches, " << rows
                         << " rows, is lost";
}
