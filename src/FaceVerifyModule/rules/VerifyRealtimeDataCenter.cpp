/*
 * Caches face-match records in a map from slot key to records, with a count per type beside them.
 * addRecord() files a record and starts the timer if it is idle; each tick drops the expired slots
 * from the front of the map, stops the timer once the map is empty, and signals the dropped keys.
 * One mutex guards the map and the clock. It is not recursive, so now() must be called before a
 * method takes the lock.
 */
#include "VerifyRealtimeDataCenter.h"

#include "RealtimeSlotKey.h"

VerifyRealtimeDataCenter *VerifyRealtimeDataCenter::s_instance = nullptr;

VerifyRealtimeDataCenter *VerifyRealtimeDataCenter::instance()
{
    // Creation takes no lock, so the first call must not race with another.
    if (!s_instance)
        s_instance = new VerifyRealtimeDataCenter;
    return s_instance;
}

void VerifyRealtimeDataCenter::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The deletion runs only while records are held: an empty cache has nothing
// to drop, and no label to blank.
VerifyRealtimeDataCenter::VerifyRealtimeDataCenter()
{
    m_timer.setInterval(DeleteIntervalMs);
    // On the whole second, with the time line's clock: no wake-up of its own.
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &VerifyRealtimeDataCenter::onSlotTimerDeleteRecords);
}

VerifyRealtimeDataCenter::~VerifyRealtimeDataCenter()
{
    m_timer.stop();
}

void VerifyRealtimeDataCenter::setClock(Clock clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}

QDateTime VerifyRealtimeDataCenter::now() const
{
    QMutexLocker lock(&m_mutex);
    // The clock runs under the mutex, so it must not call back into this object.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void VerifyRealtimeDataCenter::addRecord(const VerifyAlarmInfo &record)
{
    const QDateTime key = RealtimeSlotKey::slotOf(now());
    QMutexLocker lock(&m_mutex);
    Slot &slot = m_records[key];
    slot.records.append(record);
    // Kept in step with the list, since countRecords() and getRecordsAfter() rely on the count
    // without scanning.
    ++slot.counts[record.type];
    lock.unlock();
    // A QTimer must be started in its own thread: invokeMethod starts it directly there and queues
    // the start when a record arrives from another thread.
    if (!m_timer.isActive())
        QMetaObject::invokeMethod(&m_timer, qOverload<>(&QTimer::start));
}

int VerifyRealtimeDataCenter::getRecords(const QDateTime &key, int type, QList<VerifyAlarmInfo> &out, int &count) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_records.constFind(key);
    if (it == m_records.constEnd())
        return 0;
    out.clear();
    for (const VerifyAlarmInfo &r : it->records) {
        if (r.type == type)
            out.append(r);
    }
    count = out.size();
    return count;
}

int VerifyRealtimeDataCenter::countRecords(const QDateTime &key, int type) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_records.constFind(key);
    if (it == m_records.constEnd())
        return 0;
    return it->counts.value(type);
}

bool VerifyRealtimeDataCenter::getLatestRecord(const QDateTime &key, int type, VerifyAlarmInfo &out) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_records.constFind(key);
    if (it == m_records.constEnd())
        return false;
    for (int i = it->records.size() - 1; i >= 0; --i) {
        if (it->records.at(i).type == type) {
            out = it->records.at(i);
            return true;
        }
    }
    return false;
}

int VerifyRealtimeDataCenter::getRecordsAfter(const QDateTime &key, int type, int listed, QList<VerifyAlarmInfo> &out) const
{
    // Cleared before the lookup, so unlike in getRecords() a missing slot leaves out empty.
    out.clear();
    QMutexLocker lock(&m_mutex);
    const auto it = m_records.constFind(key);
    if (it == m_records.constEnd())
        return 0;
    // With 12 records of the type and 10 listed, 2 are wanted: the loop takes the newest two from
    // the back, and prepending restores their order. More listed than held gives a negative
    // number, and nothing is read.
    const int wanted = it->counts.value(type) - qMax(0, listed);
    for (int i = it->records.size() - 1; i >= 0 && out.size() < wanted; --i) {
        if (it->records.at(i).type == type)
            out.prepend(it->records.at(i));
    }
    return out.size();
}

void VerifyRealtimeDataCenter::deleteRecords(const QDateTime &key)
{
    QMutexLocker lock(&m_mutex);
    m_records.remove(key);
}

QList<QDateTime> VerifyRealtimeDataCenter::slotKeys() const
{
    QMutexLocker lock(&m_mutex);
    return m_records.keys();
}

void VerifyRealtimeDataCenter::onSlotTimerDeleteRecords()
{
    // At 13:47 this is 12:47 rounded down, so the slots up to 12:40 go and 12:50 stays.
    const QDateTime expired = RealtimeSlotKey::expiredUpTo(now());
    QList<QDateTime> dropped;
    {
        QMutexLocker lock(&m_mutex);
        // Every slot that old, not only the one expiring this minute: after a
        // jump forward or a suspend several fall due at once.
        while (!m_records.isEmpty() && m_records.firstKey() <= expired) {
            // The map is sorted by key, so the oldest slot is at the front and the loop can end at
            // the first one still kept.
            dropped << m_records.firstKey();
            m_records.erase(m_records.begin());
        }
        if (m_records.isEmpty())
            m_timer.stop();
    }
    if (!dropped.contains(expired))
        dropped << expired;
    // Emitted after the lock is released, so a directly connected slot can query the cache without
    // a deadlock.
    for (const QDateTime &key : dropped)
        emit signalDeleteLabelRecord(key);
}
