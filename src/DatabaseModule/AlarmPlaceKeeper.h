#ifndef ALARMPLACEKEEPER_H
#define ALARMPLACEKEEPER_H

#include "EventDBInfo.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class QSqlDatabase;
class StoreThreadGate;

// Places of paged alarm searches found in the background, so that a page far
// from every page seen starts next to one: SQLite keeps no rank in its
// indexes, and skipping to the middle of ten million alarms walks millions of
// index entries. A thread of its own walks each search's ids newest first
// under the pages' highest id (maxId), through a connection of its own (the
// store's thread gate), one statement for every `every` rows so that the file
// is never held for long, and keeps the id found every `every` rows. The
// places hold while the store's connection has changed no row since the walk
// began (its stamp); alarms other threads add lie above every highest id of
// a page.
class AlarmPlaceKeeper
{
public:
    using Place = std::pair<long long, int>; // place from 0 (newest first), the id there

    explicit AlarmPlaceKeeper(StoreThreadGate &gate);
    ~AlarmPlaceKeeper();
    AlarmPlaceKeeper(const AlarmPlaceKeeper &) = delete;
    AlarmPlaceKeeper &operator=(const AlarmPlaceKeeper &) = delete;

    // Walks the searches in turn in place of the walks kept before; nothing
    // changes when the same searches are kept under the same stamp already.
    void keep(const QList<EventDBInfo> &conditions, long long every, qint64 stamp);
    // Ends the walk under way after its present statement and forgets every place.
    void stop();
    qint64 stamp() const { return m_stamp; }
    // The places found so far for the search, ascending; none unless walked under that stamp.
    std::vector<Place> places(const EventDBInfo &condition, qint64 stamp) const;
    bool isWalking() const { return m_walking.load(); }
    // Places found so far over every search.
    std::size_t placeCount() const;
    // Waits until the walks have ended (tests and benchmarks).
    void wait();

private:
    struct Walk
    {
        EventDBInfo condition;
        QString sql; // the search with its highest id: what a page asks
        QVariantList values;
        std::vector<Place> places;
    };

    void walkAll(long long every);
    // The id `rows` rows below beforeId (from the newest at 0) among the
    // search's pages; 0 past the end, -1 on failure or when stopped.
    int idBelow(QSqlDatabase &db, const EventDBInfo &condition, int beforeId, long long rows);
    // Nonzero once the walk is to end (a progress handler of its connection).
    static int stopping(void *keeper);

    StoreThreadGate &m_gate;
    mutable std::mutex m_mutex; // the walks' places
    std::vector<Walk> m_walks;  // replaced only while no thread walks
    qint64 m_stamp = -1;
    long long m_every = 0;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_walking{false};
    std::thread m_thread;
};

#endif
