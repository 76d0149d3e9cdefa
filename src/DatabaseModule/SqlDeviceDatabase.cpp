/*
 * Keeps devices, channel groups, decoder nodes and pending alarm removals in one SQLite file. The
 * first instance() call opens the shared connection and makes the tables; the other methods work
 * over that connection. Changes spanning several tables run in a transaction that is committed
 * only after each step worked, though addGroup and deleteGroup can leave that to the caller.
 * Passwords are sealed before they are written and opened as rows are read.
 */
#include "SqlDeviceDatabase.h"

#include "SecretSeal.h"
#include "SqlConditions.h"
#include "SqlRowReader.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoreCatalogue.h"
#include "StoreSchema.h"

#include <QDebug>
#include <QSqlQuery>
#include <QVariant>

#include <new>
#include <vector>

SqlDeviceDatabase *SqlDeviceDatabase::s_instance = nullptr;

namespace {

// The key column of each of the store's tables that has one.
const char *const kKeys[][2] = {{"GroupTable", "groupId"}, {"DeviceTable", "deviceId"}, {"NvdNodeTable", "id"}};

// When sealing fails, the callers give up the whole write, so a password is not stored in plain
// text instead. An empty password counts as sealed and stays empty.
bool sealed(const QString &plain, QString *out, const char *context)
{
    bool ok = false;
    *out = SecretSeal::seal(plain, &ok);
    if (!ok)
        qDebug() << context << ": the password cannot be protected; nothing written";
    return ok;
}

} // namespace

SqlDeviceDatabase::SqlDeviceDatabase()
    : m_conn(QStringLiteral("db_device.db"), QStringLiteral("db_device.db"), StoreConnection::Shared)
{
}

SqlDeviceDatabase::~SqlDeviceDatabase() = default;

// The object is kept even when the file does not open. Later calls return it without trying again,
// so the caller has to use ensureOpen and then createTables.
SqlDeviceDatabase *SqlDeviceDatabase::instance()
{
    if (!s_instance) {
        s_instance = new SqlDeviceDatabase;
        if (s_instance->ensureOpen())
            s_instance->createTables();
    }
    return s_instance;
}

void SqlDeviceDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SqlDeviceDatabase::ensureOpen()
{
    return m_conn.open();
}

void SqlDeviceDatabase::close()
{
    m_conn.close();
}

bool SqlDeviceDatabase::createTables()
{
    // "if not exists" reads before it writes what a file lacks.
    SqlTransaction tx(m_conn.db(), SqlTransaction::Write);
    if (!tx.isActive())
        return false;
    // The commit runs even when a statement failed, so what could be made is kept. It stands first
    // in the return expression because a false ok would otherwise skip it.
    const bool ok = StoreSchema::create(m_conn.db(), StoreCatalogue::statements("db_device.db"), "SqlDeviceDatabase::createTables");
    return tx.commit() && ok;
}

bool SqlDeviceDatabase::addDevice(const DeviceDBInfo &d)
{
    QString pass;
    if (!m_conn.isOpen() || !sealed(d.passwd, &pass, "SqlDeviceDatabase::addDevice"))
        return false;
    // The values must stay in the order of the column list; pass, the sealed text, takes the place
    // of d.passwd.
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into DeviceTable (deviceId, name, ip, port, user, passwd, myGroup, seqNum, manufactory, "
                       "addingMode, devclass, devstyle, videoInNum, videoOutNum, alarmInNum, alarmOutNum, saveAlarmVideo) "
                       "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {d.deviceId, d.name, d.ip, d.port, d.user, pass, d.myGroup, d.seqNum, d.manufactory, d.addingMode, d.devclass,
         d.devstyle, d.videoInNum, d.videoOutNum, d.alarmInNum, d.alarmOutNum, d.saveAlarmVideo},
        "SqlDeviceDatabase::addDevice");
}

bool SqlDeviceDatabase::updateDevice(const DeviceDBInfo &d)
{
    QString pass;
    if (!m_conn.isOpen() || !sealed(d.passwd, &pass, "SqlDeviceDatabase::updateDevice"))
        return false;
    // The class and model of a device stay as first stored.
    QSqlQuery q(m_conn.db());
    // Run on a query of its own, since the number of rows changed is read from it afterwards.
    if (!SqlStatement::exec(q,
            QStringLiteral("update DeviceTable set name=?, ip=?, port=?, user=?, passwd=?, myGroup=?, seqNum=?, "
                           "manufactory=?, addingMode=?, videoInNum=?, videoOutNum=?, alarmInNum=?, alarmOutNum=?, "
                           "saveAlarmVideo=? where deviceId=?"),
            {d.name, d.ip, d.port, d.user, pass, d.myGroup, d.seqNum, d.manufactory, d.addingMode, d.videoInNum,
             d.videoOutNum, d.alarmInNum, d.alarmOutNum, d.saveAlarmVideo, d.deviceId},
            "SqlDeviceDatabase::updateDevice"))
        return false;
    // An update that matches no row is no SQL error, so the count is what reveals an unknown
    // device id. SQLite counts matched rows even when the values are the same, so saving an
    // unchanged device still returns true.
    return q.numRowsAffected() > 0;
}

// The device's alarms are not deleted here. With removeAlarms the id is noted in
// AlarmRemovalTable, where pendingAlarmRemovals finds it until endAlarmRemoval takes it out. Row
// and note share one transaction, so the device cannot vanish without the note being stored.
bool SqlDeviceDatabase::deleteDevice(int deviceId, bool removeAlarms)
{
    const char *context = "SqlDeviceDatabase::deleteDevice";
    SqlTransaction tx(m_conn.db());
    if (!tx.isActive())
        return false;
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("delete from DeviceTable where deviceId=?"), {deviceId},
                            context))
        return false;
    if (removeAlarms
        && !SqlStatement::exec(m_conn.db(), QStringLiteral("insert or ignore into AlarmRemovalTable (deviceId) values (?)"),
                               {deviceId}, context))
        return false;
    return tx.commit();
}

// The list is also empty when the store is closed or the query fails, so an empty result does not
// prove that nothing is pending.
QList<int> SqlDeviceDatabase::pendingAlarmRemovals()
{
    QList<int> ids;
    if (!m_conn.isOpen())
        return ids;
    QSqlQuery q(m_conn.db());
    if (!SqlStatement::exec(q, QStringLiteral("select deviceId from AlarmRemovalTable order by deviceId"), {},
                            "SqlDeviceDatabase::pendingAlarmRemovals"))
        return ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

bool SqlDeviceDatabase::addAlarmRemoval(int deviceId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("insert or ignore into AlarmRemovalTable (deviceId) values (?)"),
                              {deviceId}, "SqlDeviceDatabase::addAlarmRemoval");
}

// Once the note is gone, pendingAlarmRemovals no longer reports the device, so this belongs after
// its alarms have been removed. An id without a note is no error.
bool SqlDeviceDatabase::endAlarmRemoval(int deviceId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from AlarmRemovalTable where deviceId=?"), {deviceId},
                              "SqlDeviceDatabase::endAlarmRemoval");
}

// Rows are merged into the caller's map: an id already there is overwritten, and entries without a
// stored row remain. Pass an empty map to get exactly the stored devices.
bool SqlDeviceDatabase::queryDevices(QMap<int, DeviceDBInfo> &devices)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    // Rows are read once from front to back, so Qt need not cache those already passed.
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, QStringLiteral("select * from DeviceTable order by deviceId"), {},
                            "SqlDeviceDatabase::queryDevices"))
        return false;
    SqlRowReader row(q);
    while (q.next()) {
        DeviceDBInfo d;
        d.deviceId = row.toInt("deviceId");
        d.name = row.text("name");
        d.ip = row.text("ip");
        d.port = row.toInt("port");
        d.user = row.text("user");
        bool opened = true;
        // A sealed password that does not open comes back empty, and the device is still listed,
        // so one such value does not stop the load.
        d.passwd = SecretSeal::open(row.text("passwd"), &opened);
        d.myGroup = row.toInt("myGroup");
        d.seqNum = row.text("seqNum");
        d.manufactory = row.toInt("manufactory");
        d.addingMode = row.toInt("addingMode");
        d.devclass = row.toInt("devclass");
        d.devstyle = row.text("devstyle");
        d.videoInNum = row.toInt("videoInNum");
        d.videoOutNum = row.toInt("videoOutNum");
        d.alarmInNum = row.toInt("alarmInNum");
        d.alarmOutNum = row.toInt("alarmOutNum");
        d.saveAlarmVideo = row.toInt("saveAlarmVideo");
        devices.insert(d.deviceId, d);
    }
    return true;
}

// Has no transaction of its own: when a channel fails, the group row and the channels before it
// are already written, and the caller must undo them. Errors are logged under addGroup, also when
// modifyGroup is the caller.
bool SqlDeviceDatabase::insertGroup(const DeviceGroupRecord &g)
{
    if (!SqlStatement::exec(m_conn.db(), QStringLiteral("insert into GroupTable (groupId, name, myGroup) values (?,?,?)"),
                            {g.groupId, g.name, g.myGroup}, "SqlDeviceDatabase::addGroup"))
        return false;
    QSqlQuery q(m_conn.db());
    // Prepared once and run again for each channel.
    if (!q.prepare(QStringLiteral("insert into ChannelTable (myGroup, name, myDevice, waynum, style) values (?,?,?,?,?)"))) {
        SqlStatement::logError("SqlDeviceDatabase::addGroup", q);
        return false;
    }
    // QMap iterates in ascending device id.
    for (auto it = g.channels.constBegin(); it != g.channels.constEnd(); ++it) {
        for (const GroupChannelRecord &c : it.value()) {
            // Channels are filed under the group being written, whatever their own myGroup says.
            // After exec, addBindValue starts again at the first placeholder, so these five calls
            // must keep the order of the columns.
            q.addBindValue(g.groupId);
            q.addBindValue(c.name);
            q.addBindValue(c.myDevice);
            q.addBindValue(c.waynum);
            q.addBindValue(c.style);
            if (!q.exec()) {
                SqlStatement::logError("SqlDeviceDatabase::addGroup", q);
                return false;
            }
        }
    }
    return true;
}

// Deleting a group that is not stored succeeds, which lets modifyGroup work for a new id. If the
// second delete fails, the first has already been done, and the surrounding transaction has to
// undo it.
bool SqlDeviceDatabase::removeGroup(int groupId)
{
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from GroupTable where groupId=?"), {groupId},
                              "SqlDeviceDatabase::deleteGroup")
           && SqlStatement::exec(m_conn.db(), QStringLiteral("delete from ChannelTable where myGroup=?"), {groupId},
                                 "SqlDeviceDatabase::deleteGroup");
}

bool SqlDeviceDatabase::addGroup(const DeviceGroupRecord &group, bool ownTransaction)
{
    if (!m_conn.isOpen())
        return false;
    // For a caller that already has a transaction open on this connection, as SQLite does not nest
    // them. That caller must then roll back when this returns false.
    if (!ownTransaction)
        return insertGroup(group);
    SqlTransaction tx(m_conn.db());
    // The order of the && chain matters: nothing is written without an active transaction, and
    // nothing is committed after a failed insert.
    return tx.isActive() && insertGroup(group) && tx.commit();
}

bool SqlDeviceDatabase::deleteGroup(int groupId, bool ownTransaction)
{
    if (!m_conn.isOpen())
        return false;
    if (!ownTransaction)
        return removeGroup(groupId);
    SqlTransaction tx(m_conn.db());
    return tx.isActive() && removeGroup(groupId) && tx.commit();
}

// Replaces the group by deleting and inserting it, so the stored channels become exactly those of
// the record, and an unknown id is added. In one transaction, a failed insert does not cost the
// old group.
bool SqlDeviceDatabase::modifyGroup(const DeviceGroupRecord &group)
{
    SqlTransaction tx(m_conn.db());
    return tx.isActive() && removeGroup(group.groupId) && insertGroup(group) && tx.commit();
}

bool SqlDeviceDatabase::queryGroups(QMap<int, DeviceGroupRecord> &groups)
{
    if (!m_conn.isOpen())
        return false;
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, QStringLiteral("select * from GroupTable order by groupId"), {},
                            "SqlDeviceDatabase::queryGroups"))
        return false;
    // Filled aside, so the caller's map is untouched unless both queries succeed.
    QMap<int, DeviceGroupRecord> found;
    SqlRowReader row(q);
    while (q.next()) {
        DeviceGroupRecord g;
        g.groupId = row.toInt("groupId");
        g.name = row.text("name");
        g.myGroup = row.toInt("myGroup");
        found.insert(g.groupId, g);
    }
    // Ends the read of GroupTable before the next query starts on the connection.
    q.finish();
    // One pass over all channels: a query per group would scan the table once
    // for every group.
    QSqlQuery c(m_conn.db());
    c.setForwardOnly(true);
    // Sorting by group puts the channels of a group next to each other, which the loop relies on
    // to save lookups; rowid normally keeps them in the order insertGroup wrote them.
    if (!SqlStatement::exec(c, QStringLiteral("select * from ChannelTable order by myGroup, rowid"), {},
                            "SqlDeviceDatabase::queryGroups"))
        return false;
    SqlRowReader crow(c);
    auto g = found.end();
    while (c.next()) {
        const int groupId = crow.toInt("myGroup");
        // Looks a group up only when the id changes. With groups 1 and 2 and channels of groups 1,
        // 1 and 3, the first channel finds group 1, the second reuses it, and the third finds none
        // and is skipped. The iterator stays valid because no group is added to or removed from
        // the map in this loop.
        if (g == found.end() || g.key() != groupId)
            g = found.find(groupId);
        if (g == found.end())
            continue;
        GroupChannelRecord ch;
        ch.myGroup = groupId;
        ch.name = crow.text("name");
        ch.myDevice = crow.toInt("myDevice");
        ch.waynum = crow.toInt("waynum");
        ch.style = crow.toInt("style");
        // The device's list is created by its first channel.
        g->channels[ch.myDevice].append(ch);
    }
    // Merged like the devices in queryDevices: stored groups replace entries of the same id, and
    // others stay in the map.
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        groups.insert(it.key(), it.value());
    return true;
}

// Devices go back to group 0 in the same transaction that empties the group tables; otherwise they
// could be left pointing at groups that no longer exist.
bool SqlDeviceDatabase::resetGroups()
{
    SqlTransaction tx(m_conn.db());
    return tx.isActive()
           && SqlStatement::exec(m_conn.db(), QStringLiteral("delete from ChannelTable"), {}, "SqlDeviceDatabase::resetGroups")
           && SqlStatement::exec(m_conn.db(), QStringLiteral("delete from GroupTable"), {}, "SqlDeviceDatabase::resetGroups")
           && SqlStatement::exec(m_conn.db(), QStringLiteral("update DeviceTable set myGroup=0"), {},
                                 "SqlDeviceDatabase::resetGroups")
           && tx.commit();
}

// The id of the record is not written. After a successful insert, getLastNvdNodeId gives the
// highest id in the table.
bool SqlDeviceDatabase::addNvdNode(const NvdNodeInfo &n)
{
    QString pass;
    if (!m_conn.isOpen() || !sealed(n.pass, &pass, "SqlDeviceDatabase::addNvdNode"))
        return false;
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("insert into NvdNodeTable (name, ip, port, webport, parent, master, nodeid, mac, devtype, user, "
                       "pass, mark) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {n.name, n.ip, n.port, n.webport, n.parent, n.master, n.nodeid, n.mac, n.devtype, n.user, pass, n.mark},
        "SqlDeviceDatabase::addNvdNode");
}

// The node is chosen by id alone. Unlike updateDevice, this does not count the rows changed, so
// true means that the statement ran.
bool SqlDeviceDatabase::updateNvdNode(const NvdNodeInfo &n)
{
    QString pass;
    if (!m_conn.isOpen() || !sealed(n.pass, &pass, "SqlDeviceDatabase::updateNvdNode"))
        return false;
    // master and parent keep their stored values.
    return SqlStatement::exec(m_conn.db(),
        QStringLiteral("update NvdNodeTable set name=?, ip=?, port=?, webport=?, nodeid=?, devtype=?, mac=?, user=?, "
                       "pass=?, mark=? where id=?"),
        {n.name, n.ip, n.port, n.webport, n.nodeid, n.devtype, n.mac, n.user, pass, n.mark, n.id},
        "SqlDeviceDatabase::updateNvdNode");
}

// The filter must name an id of at least 1 or a master above 0. This is tested before address and
// port are added, so those two can only narrow a delete: master 4 with port 8000 gives "master=?
// and port=?", while port 8000 alone returns false.
bool SqlDeviceDatabase::deleteNvdNode(const NvdNodeInfo &f)
{
    if (!m_conn.isOpen())
        return false;
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    c.addIf(f.master > 0, QStringLiteral("master=?"), f.master);
    // A filter naming neither a node nor a master decoder deletes nothing.
    if (c.isEmpty())
        return false;
    c.addIf(!f.ip.isEmpty(), QStringLiteral("ip=?"), f.ip);
    c.addIf(f.port > 0, QStringLiteral("port=?"), f.port);
    return SqlStatement::exec(m_conn.db(), QStringLiteral("delete from NvdNodeTable") + c.where(), c.values(),
                              "SqlDeviceDatabase::deleteNvdNode");
}

int SqlDeviceDatabase::queryNvdNodes(const NvdNodeInfo &f, NvdNodeInfo **list, int *count)
{
    if (!count)
        return 0;
    *count = 0;
    // The caller's pointer must be null on entry, so an array it still holds is not overwritten
    // and leaked. As the count was set to 0 just before, each early return leaves a consistent
    // empty result.
    if (!list || *list || !m_conn.isOpen())
        return 0;
    SqlConditions c;
    c.addIf(f.id >= 1, QStringLiteral("id=?"), f.id);
    // The port counts only together with an address here, whereas deleteNvdNode takes it on its
    // own. A filter with nothing set lists every node.
    if (!f.ip.isEmpty()) {
        c.add(QStringLiteral("ip=?"), f.ip);
        c.addIf(f.port > 0, QStringLiteral("port=?"), f.port);
    }
    c.addIf(f.master > 0, QStringLiteral("master=?"), f.master);
    QSqlQuery q(m_conn.db());
    q.setForwardOnly(true);
    if (!SqlStatement::exec(q, QStringLiteral("select * from NvdNodeTable") + c.where() + QStringLiteral(" order by id"),
                            c.values(), "SqlDeviceDatabase::queryNvdNodes"))
        return 0;
    // Gathered first because the number of rows is known only after the last one has been read,
    // and the array handed out needs its size up front.
    std::vector<NvdNodeInfo> rows;
    SqlRowReader row(q);
    while (q.next()) {
        NvdNodeInfo n;
        n.id = row.toInt("id");
        n.name = row.text("name");
        n.ip = row.text("ip");
        n.port = row.toInt("port");
        n.webport = row.toInt("webport");
        n.master = row.toInt("master");
        n.parent = row.toInt("parent");
        n.nodeid = row.text("nodeid");
        n.devtype = row.text("devtype");
        n.mac = row.text("mac");
        n.user = row.text("user");
        n.pass = SecretSeal::open(row.text("pass"));
        n.mark = row.text("mark");
        rows.push_back(n);
    }
    if (rows.empty())
        return 0;
    // With nothrow a failed allocation gives null, and the caller sees 0 nodes with its pointer
    // still null. The array belongs to the caller, who returns it through freeNvdNodes.
    auto *out = new (std::nothrow) NvdNodeInfo[rows.size()];
    if (!out)
        return 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        out[i] = rows[i];
    *list = out;
    *count = int(rows.size());
    return *count;
}

// Must be delete[], to match the new[] in queryNvdNodes. A null list is allowed, and the count is
// not needed.
void SqlDeviceDatabase::freeNvdNodes(NvdNodeInfo *list, int count)
{
    Q_UNUSED(count);
    delete[] list;
}

int SqlDeviceDatabase::getLastNvdNodeId()
{
    return getLastId(QStringLiteral("NvdNodeTable"));
}

int SqlDeviceDatabase::getLastId(const QString &table)
{
    // Only the store's own table and column names ever reach the SQL text.
    for (const auto &key : kKeys) {
        // The name has to match an entry of kKeys exactly, which also supplies the key column:
        // NvdNodeTable is searched by id, DeviceTable by deviceId. A table without an entry, such
        // as ChannelTable, gives 0 without running a query.
        if (table == QLatin1String(key[0]))
            return int(SqlStatement::highestId(m_conn.db(), table, QLatin1String(key[1])));
    }
    return 0;
}
