/*
 * Finds, on a background thread, the ids at regular places of paged alarm searches. keep() turns
 * the conditions into walks and starts the thread, which takes them one after another and appends
 * places while places() may already read them. The mutex guards those places; the rest of a walk
 * stays fixed until stop() has joined the thread. m_stamp and m_every have no lock, so keep(),
 * stop() and places() belong on one calling thread.
 */
#include "AlarmPlaceKeeper.h"

#include "AlarmSearchStatement.h"
#include "SqlStatement.h"
#include "SqliteHandle.h"
#include "StoreThreadGate.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <climits>

#include <sqlite3.h>

namespace {

// Places a search keeps at most: at 20,000 rows apart, 160 million alarms.
const std::size_t kMostPlaces = 8192;

} // namespace

AlarmPlaceKeeper::AlarmPlaceKeeper(StoreThreadGate &gate)
    : m_gate(gate)
{
}

AlarmPlaceKeeper::~AlarmPlaceKeeper()
{
    // Destroying a std::thread that is still joinable would end the program.
    stop();
}

void AlarmPlaceKeeper::keep(const QList<EventDBInfo> &conditions, long long every, qint64 stamp)
{
    every = qMax(1LL, every);
    std::vector<Walk> walks;
    for (const EventDBInfo &c : conditions) {
        if (c.maxId < 1 || c.id >= 1)
            continue; // not paged, or one alarm
        const AlarmSearchStatement ids(c, true);
        walks.push_back(Walk{c, ids.idsSql(), ids.values(), {}});
    }
    // Compared before stop(), so asking again for the same searches leaves a running walk and its
    // places alone. No lock is needed, as the thread changes neither sql nor values.
    if (stamp == m_stamp && every == m_every && walks.size() == m_walks.size()
        && std::equal(walks.begin(), walks.end(), m_walks.begin(), [](const Walk &a, const Walk &b) {
               return a.sql == b.sql && a.values == b.values;
           }))
        return;
    stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_walks = std::move(walks);
    }
    m_stamp = stamp;
    m_every = every;
    if (m_walks.empty())
        return;
    // Set before the thread starts; set afterwards, it could overwrite the false a short walk has
    // already stored at its end.
    m_walking = true;
    m_thread = std::thread(&AlarmPlaceKeeper::walkAll, this, every);
}

void AlarmPlaceKeeper::stop()
{
    m_cancel = true;
    // Joined without holding the mutex, which the walk takes to store a place. m_cancel is reset
    // after the join, or the next walk would end at once.
    wait();
    m_cancel = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_walks.clear();
    m_stamp = -1;
    m_every = 0;
}

void AlarmPlaceKeeper::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<AlarmPlaceKeeper::Place> AlarmPlaceKeeper::places(const EventDBInfo &condition, qint64 stamp) const
{
    if (stamp != m_stamp || condition.maxId < 1 || condition.id >= 1)
        return {};
    const AlarmSearchStatement ids(condition, true);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Walk &w : m_walks) {
        if (w.sql == ids.idsSql() && w.values == ids.values())
            return w.places;
    }
    return {};
}

std::size_t AlarmPlaceKeeper::placeCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const Walk &w : m_walks)
        n += w.places.size();
    return n;
}

void AlarmPlaceKeeper::walkAll(long long every)
{
    // The walks are not replaced before this thread has ended; only their
    // places change, under the mutex.
    for (std::size_t i = 0; i < m_walks.size() && !m_cancel.load(); ++i) {
        const EventDBInfo &condition = m_walks[i].condition;
        m_gate.run(
            [&](QSqlDatabase &db) {
                // A search asked for meanwhile, a release or a file put in
                // place waits for this walk: its statement stops at once
                // (one of a long list reads the category row by row).
                sqlite3 *handle = SqliteHandle::of(db);
                if (handle)
                    sqlite3_progress_handler(handle, 1000, &AlarmPlaceKeeper::stopping, this);
                // With every at 3 and ids 10 down to 1, the steps store places 2, 5 and 8 with ids
                // 8, 5 and 2; the next step finds no row and ends the walk.
                long long place = -1;
                int bound = 0;
                for (std::size_t kept = 0; kept < kMostPlaces; ++kept) {
                    if (stopping(this))
                        return true;
                    const int id = idBelow(db, condition, bound, every);
                    // The end of the rows and a stop on purpose both return true; a statement that
                    // failed by itself returns false.
                    if (id < 1)
                        return id == 0 || stopping(this);
                    place += every;
                    bound = id;
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_walks[i].places.emplace_back(place, id);
                }
                return true;
            },
            "AlarmPlaceKeeper::walk");
    }
    m_walking = false;
}

// Serves as SQLite's progress handler, where a nonzero result interrupts the statement, and as a
// plain check between statements.
int AlarmPlaceKeeper::stopping(void *keeper)
{
    auto *self = static_cast<AlarmPlaceKeeper *>(keeper);
    return self->m_cancel.load() || self->m_gate.isClosing() ? 1 : 0;
}

int AlarmPlaceKeeper::idBelow(QSqlDatabase &db, const EventDBInfo &condition, int beforeId, long long rows)
{
    if (rows < 1)
        return 0;
    const AlarmSearchStatement ids(condition, true, beforeId, 0);
    // Skips rows - 1 ids below beforeId and takes the next; a beforeId of 0 starts from the
    // newest.
    const AlarmSearchStatement::Statement step = ids.newestFirst(1, int(qMin<long long>(rows - 1, INT_MAX)));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ran = q.prepare(step.sql);
    for (const QVariant &v : step.values)
        q.addBindValue(v);
    ran = ran && q.exec();
    if (!ran) {
        // A walk stopped on purpose is no failure to report.
        if (!stopping(this))
            SqlStatement::logError("AlarmPlaceKeeper::idBelow", q);
        return -1;
    }
    return q.next() ? q.value(0).toInt() : 0;
}
