#ifndef SQLDEVICEDATABASE_H
#define SQLDEVICEDATABASE_H

#include "DeviceDBInfo.h"
#include "DeviceGroupRecord.h"
#include "NvdNodeInfo.h"
#include "StoreConnection.h"

#include <QList>
#include <QMap>
#include <QString>

// Managed devices, device groups with their channels, and decoder nodes
// ("db_device.db"); process-wide. Device and node passwords are sealed at
// rest (SecretSeal); records always carry them in the clear.
class SqlDeviceDatabase
{
public:
    static SqlDeviceDatabase *instance();
    static void release();

    bool ensureOpen();
    void close();
    bool isOpen() const { return m_conn.isOpen(); }
    bool createTables();

    // False when the id exists, the password cannot be sealed or the insert fails.
    bool addDevice(const DeviceDBInfo &info);
    bool updateDevice(const DeviceDBInfo &info);
    // With removeAlarms the device's stored alarms are noted as to be
    // removed, in the same transaction as the device row goes.
    bool deleteDevice(int deviceId, bool removeAlarms = false);
    // Devices whose alarm removal has not ended yet, ascending.
    QList<int> pendingAlarmRemovals();
    bool addAlarmRemoval(int deviceId);
    bool endAlarmRemoval(int deviceId);
    // Puts every stored device into the map (replacing entries of the same id).
    bool queryDevices(QMap<int, DeviceDBInfo> &devices);

    // With ownTransaction the write is all or nothing on its own; without it
    // the caller's transaction decides.
    bool addGroup(const DeviceGroupRecord &group, bool ownTransaction = true);
    bool deleteGroup(int groupId, bool ownTransaction = true);
    // Replaces the group and its channels in one transaction.
    bool modifyGroup(const DeviceGroupRecord &group);
    bool queryGroups(QMap<int, DeviceGroupRecord> &groups);
    // Empties both group tables and detaches every device, in one transaction.
    bool resetGroups();

    bool addNvdNode(const NvdNodeInfo &node);
    bool updateNvdNode(const NvdNodeInfo &node);
    // Needs an id or a master; address and port only narrow that selection.
    bool deleteNvdNode(const NvdNodeInfo &filter);
    // *list must be null on entry; released with freeNvdNodes. Returns the count.
    int queryNvdNodes(const NvdNodeInfo &filter, NvdNodeInfo **list, int *count);
    void freeNvdNodes(NvdNodeInfo *list, int count);
    int getLastNvdNodeId();
    int getLastId(const QString &table);

private:
    SqlDeviceDatabase();
    ~SqlDeviceDatabase();

    bool insertGroup(const DeviceGroupRecord &group);
    bool removeGroup(int groupId);

    StoreConnection m_conn;
    static SqlDeviceDatabase *s_instance;
};

#endif
