/*
 * Tests the device store: devices, channel groups and NVD nodes, kept in one SQLite file. For each
 * test, init() enters a new temporary directory and opens the shared instance there, and cleanup()
 * releases it and goes back. Tests write and read through db, and where the interface is not
 * enough they use the store's own connection, named "db_device.db", to read raw columns, plant old
 * rows or add triggers that make a write fail. Node queries hand out a buffer that the caller
 * gives back with its count, while devices and groups are merged into a map that the caller owns.
 */
#include "SecretSeal.h"
#include "SqlDeviceDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

DeviceDBInfo device(int id, const QString &pass = QStringLiteral("Cam#Pass-7731"))
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = QStringLiteral("dev%1").arg(id);
    d.ip = QStringLiteral("10.0.0.%1").arg(id);
    d.port = 37777;
    d.user = QStringLiteral("admin");
    d.passwd = pass;
    d.devclass = 1;
    return d;
}

// Leaves myGroup alone, because the store has to fill it in from the group that the channel is
// saved under.
GroupChannelRecord channel(int device, int way, int style = 1)
{
    GroupChannelRecord c;
    c.name = QStringLiteral("dev%1-%2").arg(device).arg(way);
    c.myDevice = device;
    c.waynum = way;
    c.style = style;
    return c;
}

// The id is not set here, as the database assigns it on insert. The fixed password is searched for
// in the raw file later.
NvdNodeInfo node(int master, const QString &ip, int port)
{
    NvdNodeInfo n;
    n.name = QStringLiteral("node");
    n.ip = ip;
    n.port = port;
    n.master = master;
    n.pass = QStringLiteral("NodeSecret-4411");
    return n;
}

QString rawColumn(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db_device.db")));
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

// Counts the nodes that a filter matches. Both out variables start out empty, so a query that
// gives up early without touching them counts as 0.
int nodeCount(SqlDeviceDatabase *db, const NvdNodeInfo &filter)
{
    NvdNodeInfo *out = nullptr;
    int n = 0;
    db->queryNvdNodes(filter, &out, &n);
    db->freeNvdNodes(out, n);
    return n;
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Qt Test runs init() and
// cleanup() around every such row, so each one starts with an empty database.
class tst_SqlDeviceDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripEveryField();
    void passwordsNeverStoredInClear();
    void legacyPlainPasswordReadAndSealedOnWrite();
    void duplicateIdReported();
    void updateKeepsClassAndModel();
    void queryReplacesOnlySameIds();
    void alarmRemovalNotedWithTheDelete();
    void groupsWrittenInDeviceOrder();
    void modifyGroupIsAllOrNothing();
    void resetGroupsKeepsTables();
    void nodeFilter_data();
    void nodeFilter();
    void nodeDeleteFilter_data();
    void nodeDeleteFilter();
    void nodeIdsAndUpdate();
    void closedStoreDoesNothing();
    void damagedFileFailsCleanly();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Borrowed from SqlDeviceDatabase, not owned. A test that calls release() has to fetch it
    // again before further use.
    SqlDeviceDatabase *db = nullptr;
};

// Remembers the old working directory before leaving it, since cleanup() has to return there
// before the temporary directory can be removed.
void tst_SqlDeviceDatabase::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    QVERIFY(QDir::setCurrent(m_dir->path()));
    db = SqlDeviceDatabase::instance();
    QVERIFY(db->isOpen());
}

void tst_SqlDeviceDatabase::cleanup()
{
    SqlDeviceDatabase::release();
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// The numbers mostly differ from field to field, so that two swapped columns would show up. The
// name mixes non-Latin characters with a quote and comment dashes, which have to survive as plain
// data.
void tst_SqlDeviceDatabase::roundTripEveryField()
{
    DeviceDBInfo d;
    d.deviceId = 3;
    d.name = QStringLiteral("大门'; --");
    d.ip = QStringLiteral("cam.example.org");
    d.port = 5;
    d.user = QStringLiteral("user7");
    d.passwd = QStringLiteral("pw11");
    d.myGroup = 13;
    d.seqNum = QStringLiteral("SN17");
    d.manufactory = 19;
    d.addingMode = 2;
    d.devclass = 23;
    d.devstyle = QStringLiteral("model29");
    d.isMaster = 1;
    d.videoInNum = 31;
    d.videoOutNum = 37;
    d.alarmInNum = 41;
    d.alarmOutNum = 43;
    d.loginState = 1;
    d.loginPending = 1;
    d.saveAlarmVideo = 47;
    QVERIFY(db->addDevice(d));
    QMap<int, DeviceDBInfo> map;
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.size(), 1);
    const DeviceDBInfo &r = map.value(3);
    QCOMPARE(r.deviceId, 3);
    QCOMPARE(r.name, d.name);
    QCOMPARE(r.ip, d.ip);
    QCOMPARE(r.port, 5);
    QCOMPARE(r.user, d.user);
    QCOMPARE(r.passwd, d.passwd);
    QCOMPARE(r.myGroup, 13);
    QCOMPARE(r.seqNum, d.seqNum);
    QCOMPARE(r.manufactory, 19);
    QCOMPARE(r.addingMode, 2);
    QCOMPARE(r.devclass, 23);
    QCOMPARE(r.devstyle, d.devstyle);
    // Stored as 1 but read back as 0, like loginState and loginPending below: these three fields
    // do not survive a trip through the store.
    QCOMPARE(r.isMaster, 0);
    QCOMPARE(r.videoInNum, 31);
    QCOMPARE(r.videoOutNum, 37);
    QCOMPARE(r.alarmInNum, 41);
    QCOMPARE(r.alarmOutNum, 43);
    QCOMPARE(r.loginState, 0);
    QCOMPARE(r.loginPending, 0);
    QCOMPARE(r.saveAlarmVideo, 47);

    NvdNodeInfo n;
    n.name = QStringLiteral("n1");
    n.ip = QStringLiteral("10.1.1.1");
    n.port = 2;
    n.webport = 3;
    n.master = 4;
    n.parent = 5;
    n.nodeid = QStringLiteral("nid");
    n.devtype = QStringLiteral("type");
    n.mac = QStringLiteral("00:11");
    n.user = QStringLiteral("nu");
    n.pass = QStringLiteral("np");
    n.mark = QStringLiteral("mk");
    QVERIFY(db->addNvdNode(n));
    NvdNodeInfo *out = nullptr;
    int count = 0;
    // A default NvdNodeInfo sets no condition and so fetches all nodes. The id is compared with
    // getLastNvdNodeId() because the database chose it, not the test.
    QCOMPARE(db->queryNvdNodes(NvdNodeInfo(), &out, &count), 1);
    QCOMPARE(out[0].id, db->getLastNvdNodeId());
    QCOMPARE(out[0].name, n.name);
    QCOMPARE(out[0].ip, n.ip);
    QCOMPARE(out[0].port, 2);
    QCOMPARE(out[0].webport, 3);
    QCOMPARE(out[0].master, 4);
    QCOMPARE(out[0].parent, 5);
    QCOMPARE(out[0].nodeid, n.nodeid);
    QCOMPARE(out[0].devtype, n.devtype);
    QCOMPARE(out[0].mac, n.mac);
    QCOMPARE(out[0].user, n.user);
    QCOMPARE(out[0].pass, n.pass);
    QCOMPARE(out[0].mark, n.mark);
    db->freeNvdNodes(out, count);
}

// Checks the passwords twice: first that the columns hold sealed text, then that the plain text is
// nowhere in the bytes of the file, which also covers pages that no query would return.
void tst_SqlDeviceDatabase::passwordsNeverStoredInClear()
{
    QVERIFY(db->addDevice(device(1)));
    QVERIFY(db->addNvdNode(node(1, QStringLiteral("10.0.0.9"), 80)));
    QVERIFY(SecretSeal::isSealed(rawColumn(QStringLiteral("select passwd from DeviceTable"))));
    QVERIFY(SecretSeal::isSealed(rawColumn(QStringLiteral("select pass from NvdNodeTable"))));
    SqlDeviceDatabase::release(); // flush and close the file
    QFile f(QStringLiteral("db_device.db"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains("10.0.0.1")); // the file is readable as such
    QVERIFY(!bytes.contains("Cam#Pass-7731"));
    QVERIFY(!bytes.contains("NodeSecret-4411"));
    // A rollback journal left behind could hold copies of older pages, so it has to be gone once
    // the store is closed.
    QVERIFY(!QFile::exists(QStringLiteral("db_device.db-journal")));
    // Masks the group and other read bits; a result of 0 means that neither is set.
    QCOMPARE(int(f.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
    db = SqlDeviceDatabase::instance();
}

// Rows written before sealing hold plain passwords. They have to stay readable, and the next
// update has to replace them with sealed text.
void tst_SqlDeviceDatabase::legacyPlainPasswordReadAndSealedOnWrite()
{
    // Plain SQL skips the sealing that addDevice() and addNvdNode() do, which is how the old form
    // gets into the tables.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db_device.db")));
    QVERIFY(q.exec(QStringLiteral("insert into DeviceTable (deviceId, name, passwd) values (5, 'old', 'legacy-pw')")));
    QVERIFY(q.exec(QStringLiteral("insert into NvdNodeTable (name, pass, master) values ('old', 'node-legacy', 5)")));
    QMap<int, DeviceDBInfo> map;
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.value(5).passwd, QStringLiteral("legacy-pw"));
    NvdNodeInfo *out = nullptr;
    int n = 0;
    db->queryNvdNodes(NvdNodeInfo(), &out, &n);
    QCOMPARE(n, 1);
    QCOMPARE(out[0].pass, QStringLiteral("node-legacy"));
    // The record goes straight from the query buffer into the update, so the buffer may be freed
    // only afterwards.
    QVERIFY(db->updateNvdNode(out[0]));
    db->freeNvdNodes(out, n);
    QVERIFY(db->updateDevice(map.value(5)));
    QVERIFY(SecretSeal::isSealed(rawColumn(QStringLiteral("select passwd from DeviceTable"))));
    QVERIFY(SecretSeal::isSealed(rawColumn(QStringLiteral("select pass from NvdNodeTable"))));
    // Emptied first, so that the password compared next has to come from the sealed row and not
    // from the earlier read.
    map.clear();
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.value(5).passwd, QStringLiteral("legacy-pw"));
}

// A device id is unique, so a second insert fails. An update without a matching row fails as well,
// unlike updateCompareTarget(), which accepts one.
void tst_SqlDeviceDatabase::duplicateIdReported()
{
    QVERIFY(db->addDevice(device(1)));
    QVERIFY(!db->addDevice(device(1)));
    QVERIFY(!db->updateDevice(device(9))); // no such row
}

// Class and model are fixed when the device is added. The update sends 1 and "second", yet 2 and
// "first" remain, while the name does change.
void tst_SqlDeviceDatabase::updateKeepsClassAndModel()
{
    DeviceDBInfo d = device(1);
    d.devclass = 2;
    d.devstyle = QStringLiteral("first");
    QVERIFY(db->addDevice(d));
    d.devclass = 1;
    d.devstyle = QStringLiteral("second");
    d.name = QStringLiteral("renamed");
    QVERIFY(db->updateDevice(d));
    QMap<int, DeviceDBInfo> map;
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.value(1).devclass, 2);
    QCOMPARE(map.value(1).devstyle, QStringLiteral("first"));
    QCOMPARE(map.value(1).name, QStringLiteral("renamed"));
    QVERIFY(db->deleteDevice(1));
    // The query adds to the map without removing anything, so without this the deleted device
    // would still be listed.
    map.clear();
    QVERIFY(db->queryDevices(map));
    QVERIFY(map.isEmpty());
}

// A query merges into the caller's map: id 1 is in the table and overwrites the stale entry, while
// id 2 is only in the map and stays untouched.
void tst_SqlDeviceDatabase::queryReplacesOnlySameIds()
{
    QVERIFY(db->addDevice(device(1)));
    QMap<int, DeviceDBInfo> map;
    DeviceDBInfo stale = device(1);
    stale.name = QStringLiteral("stale");
    map.insert(1, stale);
    map.insert(2, device(2));
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.size(), 2);
    QCOMPARE(map.value(1).name, QStringLiteral("dev1"));
    QCOMPARE(map.value(2).name, QStringLiteral("dev2"));
}

// The note that the device's alarms are to be removed goes in the same
// transaction as the device row: a note that cannot be written refuses the
// deletion and keeps the row, so no device goes with its alarms left behind
// unnoted.
void tst_SqlDeviceDatabase::alarmRemovalNotedWithTheDelete()
{
    QVERIFY(db->addDevice(device(1)));
    QVERIFY(db->addDevice(device(2)));
    QVERIFY(db->deleteDevice(2, true));
    QCOMPARE(db->pendingAlarmRemovals(), QList<int>{2});

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db_device.db")));
    // From here on, any insert into AlarmRemovalTable aborts, which stands in for a note that
    // cannot be written. The note for device 2 is already in by then.
    QVERIFY(q.exec(QStringLiteral("create trigger refuse_note before insert on AlarmRemovalTable "
                                  "begin select raise(abort, 'refused'); end")));
    // The trigger stays in place to the end, so the later deletion with false can succeed only
    // because it writes no note.
    QVERIFY(!db->deleteDevice(1, true));
    QMap<int, DeviceDBInfo> map;
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.keys(), QList<int>{1});
    QCOMPARE(db->pendingAlarmRemovals(), QList<int>{2});
    // Without the note the deletion goes through.
    QVERIFY(db->deleteDevice(1, false));
    map.clear();
    QVERIFY(db->queryDevices(map));
    QVERIFY(map.isEmpty());
}

// Device 7 is added to the group before device 3, yet the first channel row has to belong to
// device 3: rows are written by ascending device id, not in the order of filling.
void tst_SqlDeviceDatabase::groupsWrittenInDeviceOrder()
{
    DeviceGroupRecord g;
    g.groupId = 4;
    g.name = QStringLiteral("Hall");
    g.myGroup = 9;
    g.channels[7] << channel(7, 1) << channel(7, 2, 2);
    g.channels[3] << channel(3, 5, 3);
    QVERIFY(db->addGroup(g));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db_device.db")));
    QVERIFY(q.exec(QStringLiteral("select myDevice from ChannelTable order by rowid")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    QMap<int, DeviceGroupRecord> groups;
    QVERIFY(db->queryGroups(groups));
    const DeviceGroupRecord &r = groups.value(4);
    QCOMPARE(r.name, QStringLiteral("Hall"));
    QCOMPARE(r.myGroup, 9);
    QCOMPARE(r.channels.value(7).size(), 2);
    QCOMPARE(r.channels.value(7).at(1).style, 2);
    // channel() never set this; the 4 is the id of the group that the channel was saved in.
    QCOMPARE(r.channels.value(7).at(1).myGroup, 4);
    QCOMPARE(r.channels.value(3).at(0).waynum, 5);
    QCOMPARE(r.channels.value(3).at(0).name, QStringLiteral("dev3-5"));
    QVERIFY(db->deleteGroup(4));
    groups.clear();
    QVERIFY(db->queryGroups(groups));
    QVERIFY(groups.isEmpty());
}

// Modifying a group replaces its whole channel list, so three channels become one. If any part of
// that fails, the former name and channels have to remain.
void tst_SqlDeviceDatabase::modifyGroupIsAllOrNothing()
{
    DeviceGroupRecord g;
    g.groupId = 1;
    g.name = QStringLiteral("A");
    g.channels[1] << channel(1, 1) << channel(1, 2) << channel(1, 3);
    QVERIFY(db->addGroup(g));
    g.channels[1] = {channel(1, 4)};
    QVERIFY(db->modifyGroup(g));
    QMap<int, DeviceGroupRecord> groups;
    QVERIFY(db->queryGroups(groups));
    QCOMPARE(groups.value(1).channels.value(1).size(), 1);

    QSqlQuery q(QSqlDatabase::database(QStringLiteral("db_device.db")));
    // Refuses only channel number 9, so the change below fails at one particular row while the
    // others would be accepted.
    QVERIFY(q.exec(QStringLiteral("create trigger no_way9 before insert on ChannelTable when new.waynum = 9 "
                                  "begin select raise(abort, 'refused'); end")));
    g.name = QStringLiteral("B");
    // Channel 5 is listed ahead of the refused 9, so that a row may already be written when the
    // failure comes. Afterwards neither 5 nor the name "B" may be left, only "A" with channel 4.
    g.channels[1] = {channel(1, 5), channel(1, 9)};
    QVERIFY(!db->modifyGroup(g));
    groups.clear();
    QVERIFY(db->queryGroups(groups));
    QCOMPARE(groups.value(1).name, QStringLiteral("A"));
    QCOMPARE(groups.value(1).channels.value(1).size(), 1);
    QCOMPARE(groups.value(1).channels.value(1).at(0).waynum, 4);
}

// Resetting removes the groups and sets the device's myGroup from 2 back to 0, but the device
// itself stays. Adding the same group again shows that its id is free too.
void tst_SqlDeviceDatabase::resetGroupsKeepsTables()
{
    DeviceDBInfo d = device(1);
    d.myGroup = 2;
    QVERIFY(db->addDevice(d));
    DeviceGroupRecord g;
    g.groupId = 2;
    g.channels[1] << channel(1, 1);
    QVERIFY(db->addGroup(g));
    QVERIFY(db->resetGroups());
    QMap<int, DeviceGroupRecord> groups;
    QVERIFY(db->queryGroups(groups));
    QVERIFY(groups.isEmpty());
    QMap<int, DeviceDBInfo> map;
    QVERIFY(db->queryDevices(map));
    QCOMPARE(map.value(1).myGroup, 0);
    QVERIFY(db->addGroup(g)); // the tables are still there
}

void tst_SqlDeviceDatabase::nodeFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("rows");
    // Nodes: (1, 10.0.0.1, 80) (1, 10.0.0.2, 80) (2, 10.0.0.1, 81)
    QTest::newRow("all zero") << 0 << QString() << 0 << 0 << 3;
    // Ids start at 1 in the new file, so 2 is the second node added.
    QTest::newRow("id") << 2 << QString() << 0 << 0 << 1;
    QTest::newRow("ip") << 0 << QStringLiteral("10.0.0.1") << 0 << 0 << 2;
    QTest::newRow("ip port") << 0 << QStringLiteral("10.0.0.1") << 81 << 0 << 1;
    QTest::newRow("port alone ignored") << 0 << QString() << 81 << 0 << 3;
    QTest::newRow("master") << 0 << QString() << 0 << 1 << 2;
    // Pasted into the statement, this text would be true for every row; taken as a value it equals
    // no address, hence 0.
    QTest::newRow("quote literal") << 0 << QStringLiteral("x' or '1'='1") << 0 << 0 << 0;
}

void tst_SqlDeviceDatabase::nodeFilter()
{
    QFETCH(int, id);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(int, master);
    QFETCH(int, rows);
    QVERIFY(db->addNvdNode(node(1, QStringLiteral("10.0.0.1"), 80)));
    QVERIFY(db->addNvdNode(node(1, QStringLiteral("10.0.0.2"), 80)));
    QVERIFY(db->addNvdNode(node(2, QStringLiteral("10.0.0.1"), 81)));
    NvdNodeInfo f;
    f.id = id;
    f.ip = ip;
    f.port = port;
    f.master = master;
    QCOMPARE(nodeCount(db, f), rows);
}

// Deleting is stricter than querying: it needs an id or a master. An empty filter, which a query
// takes as everything, removes nothing here, and neither does an ip alone.
void tst_SqlDeviceDatabase::nodeDeleteFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("left");
    QTest::newRow("all zero deletes nothing") << 0 << QString() << 0 << 0 << 3;
    QTest::newRow("ip alone deletes nothing") << 0 << QStringLiteral("10.0.0.1") << 0 << 0 << 3;
    QTest::newRow("id") << 1 << QString() << 0 << 0 << 2;
    QTest::newRow("master") << 0 << QString() << 0 << 1 << 1;
    // Of the two nodes under master 1 only one has this ip, so 2 of 3 are left. In the next row,
    // port 81 belongs to the node of master 2, so no node meets all three conditions and 3 are
    // left.
    QTest::newRow("master and ip") << 0 << QStringLiteral("10.0.0.2") << 0 << 1 << 2;
    QTest::newRow("master ip port") << 0 << QStringLiteral("10.0.0.1") << 81 << 1 << 3;
}

void tst_SqlDeviceDatabase::nodeDeleteFilter()
{
    QFETCH(int, id);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(int, master);
    QFETCH(int, left);
    QVERIFY(db->addNvdNode(node(1, QStringLiteral("10.0.0.1"), 80)));
    QVERIFY(db->addNvdNode(node(1, QStringLiteral("10.0.0.2"), 80)));
    QVERIFY(db->addNvdNode(node(2, QStringLiteral("10.0.0.1"), 81)));
    NvdNodeInfo f;
    f.id = id;
    f.ip = ip;
    f.port = port;
    f.master = master;
    db->deleteNvdNode(f);
    // Counts with an empty filter, so the result covers all remaining nodes and not just those
    // that the deletion looked for.
    QCOMPARE(nodeCount(db, NvdNodeInfo()), left);
}

// Covers the last id, which is 0 for an empty table, then which fields an update may change, and
// the rule for buffers that are still held.
void tst_SqlDeviceDatabase::nodeIdsAndUpdate()
{
    QCOMPARE(db->getLastNvdNodeId(), 0);
    QVERIFY(db->addNvdNode(node(3, QStringLiteral("10.0.0.1"), 80)));
    const int id = db->getLastNvdNodeId();
    QVERIFY(id >= 1);
    NvdNodeInfo n = node(9, QStringLiteral("10.0.0.5"), 90);
    n.id = id;
    n.parent = 77;
    n.name = QStringLiteral("renamed");
    QVERIFY(db->updateNvdNode(n));
    NvdNodeInfo f;
    f.id = id;
    NvdNodeInfo *out = nullptr;
    int count = 0;
    QCOMPARE(db->queryNvdNodes(f, &out, &count), 1);
    QCOMPARE(out[0].name, QStringLiteral("renamed"));
    // The update sent master 9 and parent 77, but the node keeps 3 and 0: its place in the tree is
    // not changed by updateNvdNode().
    QCOMPARE(out[0].master, 3);
    QCOMPARE(out[0].parent, 0);
    // A copy of the pointer, so that out still refers to the buffer whatever the refused call does
    // to its argument. That call also sets count to 0, which is why the buffer is freed with a
    // literal 1.
    NvdNodeInfo *again = out;
    QCOMPARE(db->queryNvdNodes(f, &again, &count), 0); // a held buffer is refused
    QCOMPARE(count, 0);
    db->freeNvdNodes(out, 1);
    QCOMPARE(db->getLastId(QStringLiteral("DeviceTable")), 0);
    // A name that is not a known table gives 0, the same answer as an empty one, so a caller
    // cannot tell the two apart.
    QCOMPARE(db->getLastId(QStringLiteral("NoSuchTable; drop table DeviceTable")), 0);
}

// Unlike release(), close() leaves the instance usable: calls fail or return 0 until ensureOpen()
// opens the file again, and db stays valid throughout.
void tst_SqlDeviceDatabase::closedStoreDoesNothing()
{
    db->close();
    QVERIFY(!db->addDevice(device(1)));
    QVERIFY(!db->addNvdNode(node(1, QStringLiteral("a"), 1)));
    QCOMPARE(db->getLastNvdNodeId(), 0);
    QCOMPARE(nodeCount(db, NvdNodeInfo()), 0);
    QVERIFY(db->ensureOpen());
    QVERIFY(db->addDevice(device(1)));
}

void tst_SqlDeviceDatabase::damagedFileFailsCleanly()
{
    // The store has to let go of the file before another can take its place under the same name.
    SqlDeviceDatabase::release();
    QFile::remove(QStringLiteral("db_device.db"));
    QVERIFY(QFile::copy(QStringLiteral(VMS_TEST_DATA_DIR "/not_a_database.db"), QStringLiteral("db_device.db")));
    // SQLite does not read a file's content when opening it, so the damage shows at the first
    // statement. That is why the calls are checked one by one: writes and map queries return
    // false, counts and ids are 0.
    db = SqlDeviceDatabase::instance();
    QVERIFY(!db->addDevice(device(1)));
    QMap<int, DeviceDBInfo> devices;
    QVERIFY(!db->queryDevices(devices));
    QMap<int, DeviceGroupRecord> groups;
    QVERIFY(!db->queryGroups(groups));
    QCOMPARE(nodeCount(db, NvdNodeInfo()), 0);
    QCOMPARE(db->getLastNvdNodeId(), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_SqlDeviceDatabase)
#include "tst_SqlDeviceDatabase.moc"
