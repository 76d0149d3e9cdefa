#ifndef BENCHDEVICESITE_H
#define BENCHDEVICESITE_H

// A site of devices written to the device store as the benchmarks need it.
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "DeviceGroupRecord.h"
#include "SqlDeviceDatabase.h"
#include "SqlTransaction.h"

#include <QSqlDatabase>
#include <QString>

namespace BenchDeviceSite {

inline QString deviceAddress(int n)
{
    return QStringLiteral("10.20.%1.%2").arg(n / 250).arg(n % 250 + 1);
}

// The devices, each with a group of its own, in one transaction.
inline bool fillDevices(SqlDeviceDatabase *store, int devices, int channels)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("db_device.db"));
    SqlTransaction tx(db);
    if (!tx.isActive())
        return false;
    for (int n = 1; n <= devices; ++n) {
        DeviceDBInfo d;
        d.deviceId = n;
        d.name = QStringLiteral("cam%1").arg(n);
        d.ip = deviceAddress(n);
        d.port = 8000;
        d.user = QStringLiteral("admin");
        d.manufactory = 1;
        d.addingMode = 1;
        d.devclass = 1;
        d.videoInNum = channels;
        d.alarmInNum = 1;
        d.myGroup = n;
        // As a device logged in before: its first answer changes nothing stored.
        d.seqNum = QStringLiteral("S%1").arg(n);
        DeviceGroupRecord group;
        group.groupId = n;
        group.name = d.name;
        group.channels.insert(n, CDevManager::ownGroupChannels(d, n));
        if (!store->addDevice(d) || !store->addGroup(group, false))
            return false;
    }
    return tx.commit();
}

} // namespace BenchDeviceSite

#endif
