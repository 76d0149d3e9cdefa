#pragma once

#include "DeviceDBInfo.h"
#include "DeviceDirectoryLinks.h"
#include "DeviceGroupRecord.h"
#include "E_CHANNEL_STATE.h"
#include "GroupChannelRecord.h"
#include "IDeviceIdSource.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QString>

class QTimer;

// The process-wide directory of managed devices and device groups. Devices
// and groups live in memory under two recursive read-write locks (never held
// together; signals go out after release) and every change is written through
// to the device store. The directory follows each device's login with the
// back end and logs in again every device that is not online. Changes run on
// the GUI thread; reads may come from any thread.
class CDevManager : public QObject, public IDeviceIdSource
{
    Q_OBJECT
public:
    static CDevManager *instance();
    static CDevManager *existingInstance();
    static void deleteInstance();

    // Ids the back end keeps for the add dialog's test logins (9999) and for
    // sub-stations (from 10001); directory ids stay below.
    static constexpr int kFirstReservedId = 9999;
    // A timer login unanswered for this long is sent again.
    static constexpr int kLoginAnswerWaitMs = 60000;

    void setLinks(const DeviceDirectoryLinks &links) { m_links = links; }
    DeviceDirectoryLinks &links() { return m_links; }
    // A pause the destructor makes after sending the logouts, for a back end
    // that needs time before it is stopped. None by default: the back end
    // takes in every request sent before its stop, logouts included.
    void setShutdownWaitMs(int ms) { m_shutdownWaitMs = ms; }
    int loginInterval() const { return m_loginInterval; }

    // With add false only a test login is sent. Otherwise the device is
    // stored (its name made unique), its own group built when myGroup is set,
    // and its first login sent. False when nothing was added: an id already
    // present, outside 1..9998 or whose alarm removal has not ended, or a
    // failed store write.
    bool addDevice(DeviceDBInfo &info, bool add);
    // True when a new login was requested. False also for an unknown id.
    bool modifyDevice(const DeviceDBInfo &info);
    // With deleteAlarms the device's stored alarms go over later turns of
    // the event loop (signalAlarmRemovalProgress, then signalDeleteAlarm);
    // the device's alarms are dropped and its id kept back until then. The
    // device store notes the removal with the device's delete; one cut short
    // (exit, a kill) is taken up by resumeAlarmRemovals at the next start.
    void deleteDevice(int deviceId, bool deleteAlarms);
    void deleteDeviceAlarms(int deviceId);
    // Goes on with the removals that did not end before the last exit; once
    // the alarm store is open and its media folders set.
    void resumeAlarmRemovals();
    // The stored alarms of a removed device of that id have not all gone.
    bool isRemovingAlarms(int deviceId) const;

    bool getDevice(int deviceId, DeviceDBInfo *out) const;
    bool getDevice(int deviceId, DeviceDBInfo &out) const { return getDevice(deviceId, &out); }
    bool findDeviceByAddress(const QString &address, int port, DeviceDBInfo *out) const;
    bool findDeviceByAddress(const QString &address, int port, DeviceDBInfo &out) const
    {
        return findDeviceByAddress(address, port, &out);
    }
    void getAllDevices(QMap<int, DeviceDBInfo> &out) const;
    void getAllDevices(QMap<int, DeviceDBInfo> *out) const { if (out) getAllDevices(*out); }
    QMap<int, DeviceDBInfo> getAllDevices() const;
    bool isDeviceOnline(int deviceId);
    // An id below 9999 that no device has, whose removal has ended and under
    // which no alarm is stored; 0 when none is left. Not reserved: two calls
    // without an addition agree.
    int newDeviceId();

    // False when a group of that id exists, the id is below 1 or the store
    // write fails; the name is made unique.
    bool addGroup(DeviceGroupRecord &group);
    bool modifyGroup(const DeviceGroupRecord &group);
    void deleteGroup(int groupId);
    bool getGroup(int groupId, DeviceGroupRecord *out) const;
    bool getGroup(int groupId, DeviceGroupRecord &out) const { return getGroup(groupId, &out); }
    void getAllGroups(QMap<int, DeviceGroupRecord> &out) const;
    void getAllGroups(QMap<int, DeviceGroupRecord> *out) const { if (out) getAllGroups(*out); }
    QMap<int, DeviceGroupRecord> getAllGroups() const;
    int newGroupId();

    bool getChannel(int deviceId, int waynum, int kind, GroupChannelRecord *out) const;
    bool getChannel(int deviceId, int waynum, int kind, GroupChannelRecord &out) const
    {
        return getChannel(deviceId, waynum, kind, &out);
    }
    bool getChannelByKey(int key, GroupChannelRecord *out) const;
    bool getChannelByKey(int key, GroupChannelRecord &out) const { return getChannelByKey(key, &out); }

    void updateDeviceChannelsInGroups(const DeviceDBInfo &info, bool remove, const QString &oldName);
    void reloadAll();
    void openDeviceDatabase(bool open);
    void resetDeviceDatabase();

    QList<int> deviceIds() const override;

    // The channel entries of a device's own group: video inputs, then alarm
    // inputs, named after the device.
    static QList<GroupChannelRecord> ownGroupChannels(const DeviceDBInfo &info, int groupId);
    static QString videoChannelName(const QString &deviceName, int n);
    static QString alarmInputName(const QString &deviceName, int n);

signals:
    void signalDeviceRefresh();
    void signalDeviceChange(int nDev, int nMode);
    void signalDeleteAlarm(int nDev, bool bDel);
    // Stored alarm rows of a removed device deleted so far, and in all.
    void signalAlarmRemovalProgress(int deviceId, int removed, int total);
    void signalChannelStateChange(int nDev, int nChannel, E_CHANNEL_STATE state);
    void signalGroupRefresh();
    void signalGroupChange(int nGroup, int nMode);

public slots:
    // One round of the login timer: retries logins that are due.
    void SlotLoginTimer();
    // A notice from the bridge (a DEVICENOTICE; the caller keeps its reference).
    void SlotDeviceNotify(void *p);

private:
    CDevManager();
    ~CDevManager() override;
    Q_DISABLE_COPY(CDevManager)

    void handleLoginAnswer(int deviceId, int result, int videoIn, int alarmIn, const QString &serial);
    void handleDeviceOffline(int deviceId);
    // The stored alarms are gone: their media files follow, then the word,
    // which says the alarms removed only once the removal's note is gone.
    void storedAlarmsRemoved(int deviceId, bool complete);
    static bool removesAlarms(const DeviceDBInfo &device, bool deleteAlarms);
    qint64 now() const { return m_links.nowMs ? m_links.nowMs() : 0; }

    QTimer *m_loginTimer = nullptr;
    int m_loginInterval = 5000;
    mutable QReadWriteLock m_deviceLock{QReadWriteLock::Recursive};
    int m_nextDeviceId = 0;
    QMap<int, DeviceDBInfo> m_devices;
    QHash<int, qint64> m_pendingSince;   // under the device lock
    QSet<int> m_alarmRemovals;           // under the device lock
    mutable QReadWriteLock m_groupLock{QReadWriteLock::Recursive};
    int m_nextGroupId = 0;
    QMap<int, DeviceGroupRecord> m_groups;

    DeviceDirectoryLinks m_links;
    int m_shutdownWaitMs = 0;

    static CDevManager *s_instance;
};
