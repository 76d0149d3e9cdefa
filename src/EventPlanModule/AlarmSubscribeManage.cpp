/*
 * Keeps alarm subscriptions in a map from group to channel key to record, and answers from that
 * map whether an alarm falls into an armed quarter hour. The constructor opens the file and then
 * loads it; from then on lookups read memory only. Writes go to the file first and to the map
 * after success, under the write lock. The channel key ties the two tables together: it is the
 * inner map key and also the ChanID column of AlarmParameter. One atomic pointer holds the shared
 * store.
 */
#include "AlarmSubscribeManage.h"

#include "AlarmTypeCatalogue.h"
#include "ChannelKey.h"
#include "LogicMdlCodes.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"
#include "WeeklySchedule.h"

#include <QDebug>
#include <QReadLocker>
#include <QSqlQuery>
#include <QWriteLocker>

#include <atomic>

namespace {

// Does not own the store. A store built directly is not found through instance() until
// setInstance() registers it.
std::atomic<AlarmSubscribeManage *> g_instance{nullptr};

// These values are stored in the Type column and go into the channel key, so changing them would
// orphan existing rows.
enum ChannelKind { VideoChannel = 1, AlarmInputChannel = 2 };

// Brings a table to exactly WeeklySchedule::Bytes: a longer blob is cut, a shorter one filled with
// zero bytes. With 672 bytes, a blob of 600 gets 72 zeros, and an empty one becomes all zeros.
QByteArray fittedTable(const QByteArray &blob)
{
    QByteArray t = blob.left(WeeklySchedule::Bytes);
    if (t.size() < WeeklySchedule::Bytes)
        t.append(QByteArray(WeeklySchedule::Bytes - t.size(), '\0'));
    return t;
}

} // namespace

AlarmSubscribeManage::AlarmSubscribeManage(const QString &fileName)
    : m_conn(QStringLiteral("ASS"), fileName.isEmpty() ? QStringLiteral("db_subscribe.db") : fileName,
             StoreConnection::PerObject)
{
    // Loading needs the open connection. If opening fails the object still exists, with no
    // subscriptions in memory.
    openDatabase();
    loadFromDatabase();
}

AlarmSubscribeManage::~AlarmSubscribeManage()
{
    // A failed exchange writes the current pointer into its first argument, so a local copy of
    // this is needed. The slot is cleared only while it still names this object; a store
    // registered later stays in place.
    AlarmSubscribeManage *self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

AlarmSubscribeManage *AlarmSubscribeManage::instance()
{
    AlarmSubscribeManage *store = g_instance.load();
    if (!store) {
        store = new AlarmSubscribeManage;
        g_instance.store(store);
    }
    return store;
}

AlarmSubscribeManage *AlarmSubscribeManage::existingInstance()
{
    return g_instance.load();
}

void AlarmSubscribeManage::setInstance(AlarmSubscribeManage *store)
{
    g_instance.store(store);
}

int AlarmSubscribeManage::openDatabase()
{
    if (m_conn.isOpen())
        return 0;
    if (!m_conn.open())
        return 1;
    const bool made = StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_subscribe.db"), "AlarmSubscribeManage::openDatabase");
    return made ? 0 : -1;
}

// Only the connection goes away. The map stays as it is, so lookups keep answering from memory.
bool AlarmSubscribeManage::closeDatabase()
{
    if (m_conn.isOpen())
        m_conn.close();
    return false;
}

// Builds a fresh map and swaps it in, so readers see either the old set or the new one, never a
// half-loaded one. With a closed connection or a failed first query the new map is empty and
// replaces the old one all the same.
void AlarmSubscribeManage::loadFromDatabase()
{
    QMap<int, Group> groups;
    if (m_conn.isOpen()) {
        QSqlQuery rows(m_conn.db());
        // A second query object is needed because the parameters are read while the first is still
        // stepping through its rows.
        QSqlQuery params(m_conn.db());
        if (SqlStatement::exec(rows, QStringLiteral("select * from AlarmSubscribe"), {},
                               "AlarmSubscribeManage::loadFromDatabase")) {
            while (rows.next()) {
                // Columns are read by position, so the table's column order has to match the order
                // in insertSubscriptionRows: group, device, state, channel, kind.
                const int group = rows.value(0).toInt();
                AlarmSubscribeRecord r;
                r.PDevice = rows.value(1).toInt();
                r.State = rows.value(2).toInt();
                r.WayNum = rows.value(3).toInt();
                r.Type = rows.value(4).toInt();
                if (!ChannelKey::canName(r.PDevice, r.WayNum, r.Type)) {
                    // Its key would be another device's channel, whose
                    // subscription it would replace.
                    qWarning() << "AlarmSubscribeManage: subscription of device" << r.PDevice << "channel"
                               << r.WayNum << "not loaded: no key names it";
                    continue;
                }
                const int key = ChannelKey::MakeChannelKey(r.PDevice, r.WayNum, r.Type);
                if (SqlStatement::exec(params,
                                       QStringLiteral("select * from AlarmParameter where PGroup=? and ChanID=?"),
                                       {group, key}, "AlarmSubscribeManage::loadFromDatabase")) {
                    while (params.next()) {
                        AlarmParameterRecord p;
                        p.AlarmType = params.value(3).toInt();
                        p.Times = fittedTable(params.value(4).toByteArray());
                        r.parameters.insert(p.AlarmType, p);
                    }
                }
                // A second row with the same group and key replaces the first. If the parameter
                // query failed, the channel is kept without tables and so arms nothing.
                groups[group].insert(key, r);
            }
        }
    }
    QWriteLocker lock(&m_lock);
    m_groups.swap(groups);
}

// The weekday comes from WeeklySchedule::today(); timeText supplies only the quarter.
bool AlarmSubscribeManage::isAlarmSubscribed(int deviceId, int channel, int alarmType, const QString &timeText)
{
    return isAlarmSubscribedOn(WeeklySchedule::today(), deviceId, channel, alarmType, timeText);
}

// isArmed gets a bare pointer without a length, so a missing or short table is turned away here
// and counts as not armed.
bool AlarmSubscribeManage::tableArmed(const AlarmParameterRecord *p, int weekday, int quarter)
{
    return p && p->Times.size() >= WeeklySchedule::Bytes
        && WeeklySchedule::isArmed(reinterpret_cast<const unsigned char *>(p->Times.constData()), weekday, quarter);
}

// Device-level alarms pass without any lookup. For the rest, one enabled record with an armed
// table in any group is enough: with state 0 in group 3 and state 1 in group 5, group 5 decides.
// The type's own table is tried first, but an unarmed one does not veto; the family head's table
// can still let the alarm through.
bool AlarmSubscribeManage::isAlarmSubscribedOn(int weekday, int deviceId, int channel, int alarmType,
                                               const QString &timeText) const
{
    if (AlarmTypeCatalogue::isDeviceLevel(alarmType))
        return true;
    const int kind = alarmType == AlarmType::AlarmInput ? AlarmInputChannel : VideoChannel;
    QList<AlarmSubscribeRecord> records;
    // Group 0 asks for all groups. The records are copied out, so the tables are tested after the
    // read lock is released.
    findSubscriptions(records, 0, deviceId, channel, kind);
    const int family = AlarmTypeCatalogue::family(alarmType);
    const int quarter = WeeklySchedule::quarterOfTimeText(timeText);
    for (const AlarmSubscribeRecord &r : qAsConst(records)) {
        if (r.State != 1)
            continue;
        const auto exact = r.parameters.constFind(alarmType);
        if (exact != r.parameters.constEnd() && tableArmed(&*exact, weekday, quarter))
            return true;
        const auto fam = r.parameters.constFind(family);
        if (fam != r.parameters.constEnd() && tableArmed(&*fam, weekday, quarter))
            return true;
    }
    return false;
}

// Appends to out without clearing it. A channel that no key can name adds nothing, because its key
// would find another device's record.
void AlarmSubscribeManage::findSubscriptions(QList<AlarmSubscribeRecord> &out, int group, int device, int channel,
                                             int kind) const
{
    if (!ChannelKey::canName(device, channel, kind))
        return;
    const int key = ChannelKey::MakeChannelKey(device, channel, kind);
    QReadLocker lock(&m_lock);
    for (auto g = m_groups.constBegin(); g != m_groups.constEnd(); ++g) {
        if (group > 0 && g.key() != group)
            continue;
        const auto r = g->constFind(key);
        if (r != g->constEnd())
            out.append(*r);
    }
}

// A group whose last channel was removed stays in the map, so it can appear here with an empty
// list.
QMap<int, QList<AlarmSubscribeRecord>> AlarmSubscribeManage::storedSubscriptions() const
{
    QMap<int, QList<AlarmSubscribeRecord>> out;
    QReadLocker lock(&m_lock);
    for (auto g = m_groups.constBegin(); g != m_groups.constEnd(); ++g)
        out.insert(g.key(), g->values());
    return out;
}

// The -1 is also what tells setSubscriptionState to insert a new record instead of updating one.
int AlarmSubscribeManage::subscriptionState(int group, int device, int channel, int kind) const
{
    if (!ChannelKey::canName(device, channel, kind))
        return -1;
    const int key = ChannelKey::MakeChannelKey(device, channel, kind);
    QReadLocker lock(&m_lock);
    const auto g = m_groups.constFind(group);
    if (g == m_groups.constEnd())
        return -1;
    const auto r = g->constFind(key);
    return r == g->constEnd() ? -1 : r->State;
}

// Opens no transaction itself; the caller has to, since a failure partway leaves the channel row
// and some parameter rows written. A record without parameters writes just the channel row.
bool AlarmSubscribeManage::insertSubscriptionRows(int group, const AlarmSubscribeRecord &record)
{
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("insert into AlarmSubscribe VALUES(?, ?, ?, ?, ?)"),
                            {group, record.PDevice, record.State, record.WayNum, record.Type},
                            "AlarmSubscribeManage::insertSubscriptionRows"))
        return false;
    const int key = ChannelKey::MakeChannelKey(record.PDevice, record.WayNum, record.Type);
    for (const AlarmParameterRecord &p : record.parameters) {
        if (!SqlStatement::exec(q, QStringLiteral("insert into AlarmParameter VALUES(?, ?, ?, ?, ?)"),
                                {group, record.PDevice, key, p.AlarmType, fittedTable(p.Times)},
                                "AlarmSubscribeManage::insertSubscriptionRows"))
            return false;
    }
    return true;
}

// The arguments choose the scope, tested in this order. Key 0 clears the whole group, a non-zero
// group clears one channel in it, and group 0 clears the device from all groups, ignoring channel
// and kind. Both tables are cleared in each case, so the caller wraps the call in a transaction.
bool AlarmSubscribeManage::deleteSubscriptionRows(int group, int device, int channel, int kind)
{
    const int key = ChannelKey::MakeChannelKey(device, channel, kind);
    QSqlQuery q(m_conn.db());
    if (key == 0) {
        return SqlStatement::exec(q, QStringLiteral("DELETE FROM AlarmSubscribe WHERE PGroup=?"), {group},
                                  "AlarmSubscribe_db_deleteError")
            && SqlStatement::exec(q, QStringLiteral("delete from AlarmParameter where PGroup=?"), {group},
                                  "AlarmParameter_db_error");
    }
    if (group != 0) {
        return SqlStatement::exec(q, QStringLiteral("DELETE FROM AlarmSubscribe WHERE PGroup=? and PDevice=? "
                                                    "and WayNum=? and Type=?"),
                                  {group, device, channel, kind}, "AlarmSubscribe_db_deleteError")
            && SqlStatement::exec(q, QStringLiteral("delete from AlarmParameter where PGroup=? and ChanID=?"),
                                  {group, key}, "AlarmParameter_db_error");
    }
    return SqlStatement::exec(q, QStringLiteral("DELETE FROM AlarmSubscribe WHERE PDevice=?"), {device},
                              "AlarmSubscribe_db_deleteError")
        && SqlStatement::exec(q, QStringLiteral("delete from AlarmParameter where PDevice=?"), {device},
                              "AlarmParameter_db_error");
}

// The write methods use this so that a refusal is logged; the lookups call canName directly and
// stay quiet.
bool AlarmSubscribeManage::keyNames(int device, int channel, int kind)
{
    if (ChannelKey::canName(device, channel, kind))
        return true;
    qWarning() << "AlarmSubscribeManage: device" << device << "channel" << channel
               << "refused: its key would name another device's channel";
    return false;
}

// Replaces the channel's record completely: alarm types absent from parameters lose their stored
// tables. The same fitted record goes to the file and to memory, so both hold equal data.
bool AlarmSubscribeManage::setSubscription(int group, int device, int channel, int kind, int state,
                                           const QMap<int, AlarmParameterRecord> &parameters)
{
    if (!keyNames(device, channel, kind))
        return false;
    AlarmSubscribeRecord r;
    r.PDevice = device;
    r.WayNum = channel;
    r.Type = kind;
    r.State = state;
    for (auto p = parameters.constBegin(); p != parameters.constEnd(); ++p) {
        AlarmParameterRecord fitted = p.value();
        // The map key wins over the field: an entry under key 5 whose AlarmType is 0 is stored as
        // type 5.
        fitted.AlarmType = p.key();
        fitted.Times = fittedTable(fitted.Times);
        r.parameters.insert(p.key(), fitted);
    }
    {
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive() || !deleteSubscriptionRows(group, device, channel, kind)
            || !insertSubscriptionRows(group, r) || !tx.commit())
            return false;
    }
    QWriteLocker lock(&m_lock);
    m_groups[group].insert(ChannelKey::MakeChannelKey(device, channel, kind), r);
    return true;
}

// Changes the state and leaves the weekly tables alone, so going from 0 to 1 arms the same
// quarters as before. An unchanged state returns true without touching the file.
bool AlarmSubscribeManage::setSubscriptionState(int group, int device, int channel, int kind, int state)
{
    if (!keyNames(device, channel, kind))
        return false;
    const int key = ChannelKey::MakeChannelKey(device, channel, kind);
    const int current = subscriptionState(group, device, channel, kind);
    if (current == state)
        return true;
    // The new record has no tables, so it lets no alarm through until setSubscription supplies
    // some.
    if (current == -1) {
        AlarmSubscribeRecord r;
        r.PDevice = device;
        r.WayNum = channel;
        r.Type = kind;
        r.State = state;
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive() || !insertSubscriptionRows(group, r) || !tx.commit())
            return false;
        QWriteLocker lock(&m_lock);
        m_groups[group].insert(key, r);
        return true;
    }
    if (!SqlStatement::exec(m_conn.db(),
                            QStringLiteral("update AlarmSubscribe set State=? where PGroup=? and PDevice=? "
                                           "and WayNum=? and Type=?"),
                            {state, group, device, channel, kind}, "AlarmSubscribeManage::setSubscriptionState"))
        return false;
    QWriteLocker lock(&m_lock);
    // Uses find rather than operator[], which would create an empty group if none were there.
    auto g = m_groups.find(group);
    if (g != m_groups.end()) {
        auto r = g->find(key);
        if (r != g->end())
            r->State = state;
    }
    return true;
}

// Deleting what is not there counts as success: an unknown group returns before any SQL, and an
// unknown channel deletes no rows.
bool AlarmSubscribeManage::deleteSubscription(int group, int device, int channel, int kind)
{
    const int key = ChannelKey::MakeChannelKey(device, channel, kind);
    // Key 0 is the whole group.
    if (key != 0 && !keyNames(device, channel, kind))
        return false;
    {
        QReadLocker lock(&m_lock);
        if (!m_groups.contains(group))
            return true;
    }
    {
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive() || !deleteSubscriptionRows(group, device, channel, kind) || !tx.commit())
            return false;
    }
    QWriteLocker lock(&m_lock);
    if (key == 0)
        m_groups.remove(group);
    else if (m_groups.contains(group))
        m_groups[group].remove(key);
    return true;
}

// Group 0 with a device selects the branch that spans all groups. deviceId must not be 0, because
// key 0 would select the whole-group branch instead.
bool AlarmSubscribeManage::removeDevice(int deviceId)
{
    {
        SqlTransaction tx(m_conn.db());
        if (!tx.isActive() || !deleteSubscriptionRows(0, deviceId, 0, 0) || !tx.commit())
            return false;
    }
    QWriteLocker lock(&m_lock);
    for (Group &g : m_groups) {
        for (auto r = g.begin(); r != g.end();) {
            // Compares the device rather than the key, since one device can have many channels.
            // erase returns the next element, so the iterator advances by itself only when nothing
            // was erased.
            if (r->PDevice == deviceId)
                r = g.erase(r);
            else
                ++r;
        }
    }
    return true;
}
