/*
 * Keeps devices and channel groups in two maps, writes changes to the SQL store and reports them
 * by signals, while the functions in m_links carry work to the back end and other modules. A timer
 * requests logins for devices that are not online; the answers arrive in SlotDeviceNotify and set
 * the login state. Each map has its own lock, and no method here takes one while holding the
 * other. Signals go out after the locks are released, because a slot may call a getter that needs
 * the same lock. Deleting a device can start a longer removal of its alarms, which blocks its id
 * until it ends.
 */
#include "CDevManager.h"

#include "CCommon.h"
#include "ChannelKey.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "SqlDeviceDatabase.h"
#include "AlarmNoticeView.h"
#include "DeviceNoticeView.h"

#include <QDebug>
#include <QPointer>
#include <QReadLocker>
#include <QTimer>
#include <QWriteLocker>

#include <algorithm>

CDevManager *CDevManager::s_instance = nullptr;

namespace {

// Appends "(n)" with the smallest n from 1 that no other name takes.
template <typename Map, typename NameOf>
QString uniqueName(const Map &map, const QString &given, NameOf nameOf)
{
    QString name = given;
    int n = 0;
    bool clash = true;
    // Every new candidate is checked against the whole map again, since an entry already passed
    // may hold it. With "Cam" and "Cam(1)" present, a given "Cam" clashes, becomes "Cam(1)",
    // clashes again and ends as "Cam(2)". The suffix is always put on the given name, so suffixes
    // do not pile up.
    while (clash) {
        clash = false;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (nameOf(it.value()) == name) {
                ++n;
                name = given + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
                clash = true;
                break;
            }
        }
    }
    return name;
}

// Text that is not a number gives 0, an id that addDevice refuses and the login branch of
// SlotDeviceNotify skips. " 12 " gives 12.
int readDeviceId(const DEVICENOTICE *n)
{
    bool ok = false;
    const int id = n->deviceId.trimmed().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

CDevManager *CDevManager::instance()
{
    if (!s_instance)
        s_instance = new CDevManager;
    return s_instance;
}

// Unlike instance(), this creates nothing and may return null.
CDevManager *CDevManager::existingInstance()
{
    return s_instance;
}

void CDevManager::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CDevManager::CDevManager() : m_links(DeviceDirectoryLinks::defaults())
{
    // Registered by name so that signals carrying the enum can pass through queued connections.
    qRegisterMetaType<E_CHANNEL_STATE>("E_CHANNEL_STATE");
    if (CCommon *bridge = CCommon::existingInstance())
        connect(bridge, &CCommon::signalDeviceNotice, this, &CDevManager::SlotDeviceNotify);
    CCommon::SetDeviceIdSource(this);

    SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
    // The maps are filled before the login timer starts, so its first tick already sees the stored
    // devices.
    reloadAll();
    // Removals cut short keep their ids back until resumeAlarmRemovals ends them.
    const QList<int> removals = store->pendingAlarmRemovals();
    m_alarmRemovals = QSet<int>(removals.begin(), removals.end());

    m_loginTimer = new QTimer(this);
    connect(m_loginTimer, &QTimer::timeout, this, &CDevManager::SlotLoginTimer);
    m_loginInterval = 5000;
    m_loginTimer->start(m_loginInterval);
}

CDevManager::~CDevManager()
{
    m_loginTimer->stop();
    delete m_loginTimer;
    m_loginTimer = nullptr;
    // Taken back so that CCommon::DevVerifyTime does not call an object that is gone.
    CCommon::SetDeviceIdSource(nullptr);
    SqlDeviceDatabase::release();

    // Reads the map in memory, so it works although the store has just been released. The copy
    // lets the release calls run without the device lock.
    const QMap<int, DeviceDBInfo> devices = getAllDevices();
    for (const DeviceDBInfo &d : devices) {
        if (m_links.release)
            m_links.release(d.deviceId, d.devclass);
    }
    // The back end takes in every request sent before its stop, so the
    // logouts need no time of their own before it is stopped.
    if (!devices.isEmpty() && m_shutdownWaitMs > 0 && m_links.pauseMs)
        m_links.pauseMs(m_shutdownWaitMs);
    if (s_instance == this)
        s_instance = nullptr;
}

QString CDevManager::videoChannelName(const QString &deviceName, int n)
{
    return deviceName + QLatin1Char('-') + QString::number(n);
}

QString CDevManager::alarmInputName(const QString &deviceName, int n)
{
    return deviceName + QStringLiteral("-alarm") + QString::number(n);
}

// Builds the full channel list of a device's own group. Video and alarm inputs are both numbered
// from 1, so waynum identifies a channel only together with style (1 video, 2 alarm). A device
// "Gate" with two video inputs and one alarm input gives "Gate-1", "Gate-2" and "Gate-alarm1".
QList<GroupChannelRecord> CDevManager::ownGroupChannels(const DeviceDBInfo &info, int groupId)
{
    QList<GroupChannelRecord> list;
    for (int i = 1; i <= info.videoInNum; ++i) {
        GroupChannelRecord c;
        c.myGroup = groupId;
        c.name = videoChannelName(info.name, i);
        c.myDevice = info.deviceId;
        c.waynum = i;
        c.style = 1;
        list << c;
    }
    for (int i = 1; i <= info.alarmInNum; ++i) {
        GroupChannelRecord c;
        c.myGroup = groupId;
        c.name = alarmInputName(info.name, i);
        c.myDevice = info.deviceId;
        c.waynum = i;
        c.style = 2;
        list << c;
    }
    return list;
}

// ---- Devices ---------------------------------------------------------------

bool CDevManager::addDevice(DeviceDBInfo &info, bool add)
{
    // With add false nothing is checked, stored or announced: the record only goes to the login
    // function, with true as its second argument.
    if (!add) {
        if (m_links.login)
            m_links.login(info, true);
        return true;
    }
    if (info.deviceId < 1 || info.deviceId >= kFirstReservedId) {
        qDebug() << "CDevManager::addDevice: device id out of range" << info.deviceId;
        return false;
    }

    {
        QWriteLocker lock(&m_deviceLock);
        if (m_devices.contains(info.deviceId)) {
            qDebug() << "CDevManager::addDevice: device id already present" << info.deviceId;
            return false;
        }
        if (m_alarmRemovals.contains(info.deviceId)) {
            qDebug() << "CDevManager::addDevice: the alarms of a removed device of id" << info.deviceId
                     << "are still being removed";
            return false;
        }
        // The caller's record is changed too: it receives the unique name and, if the own group
        // cannot be made further down, myGroup 0. The check and the insert share one lock, so two
        // devices added at once cannot both get the same id or name.
        info.name = uniqueName(m_devices, info.name, [](const DeviceDBInfo &d) { return d.name; });
        info.loginState = 0;
        info.loginPending = 0;
        m_devices.insert(info.deviceId, info);
        m_pendingSince.remove(info.deviceId);
    }
    // The store is written without the lock, while the map entry already holds the id and the
    // name. A refusal takes the entry out again.
    if (!SqlDeviceDatabase::instance()->addDevice(info)) {
        // Memory and store stay alike: the caller learns the device was not added.
        QWriteLocker lock(&m_deviceLock);
        m_devices.remove(info.deviceId);
        qDebug() << "CDevManager::addDevice: the device store refused device" << info.deviceId;
        return false;
    }

    // A positive myGroup asks for a group owned by this device, named after it and filled with all
    // its channels. addGroup fails when the id is in use or the store refuses it; the device then
    // stays, but without an own group.
    if (info.myGroup > 0) {
        DeviceGroupRecord group;
        group.groupId = info.myGroup;
        group.name = info.name;
        group.myGroup = 0;
        group.channels.insert(info.deviceId, ownGroupChannels(info, info.myGroup));
        if (!addGroup(group)) {
            // Never adopt somebody else's group as the device's own: deleting
            // the device would take it along.
            qDebug() << "CDevManager::addDevice: own group not made for device" << info.deviceId;
            info.myGroup = 0;
            DeviceDBInfo stored;
            {
                QWriteLocker lock(&m_deviceLock);
                auto it = m_devices.find(info.deviceId);
                if (it != m_devices.end()) {
                    it->myGroup = 0;
                    stored = *it;
                }
            }
            SqlDeviceDatabase::instance()->updateDevice(stored);
        }
    }

    // The second argument of signalDeviceChange tells what happened: 0 for added, 1 for changed, 2
    // for deleted. signalGroupChange uses the same numbers.
    emit signalDeviceChange(info.deviceId, 0);
    emit signalDeviceRefresh();
    if (m_links.login)
        m_links.login(info, false);
    return true;
}

// Returns whether a new login was requested, so false means either that none was needed or that
// the device is unknown.
bool CDevManager::modifyDevice(const DeviceDBInfo &info)
{
    bool relogin = false;
    bool countsChanged = false;
    bool nameChanged = false;
    QString oldName;
    {
        QWriteLocker lock(&m_deviceLock);
        auto it = m_devices.find(info.deviceId);
        if (it == m_devices.end())
            return false;
        DeviceDBInfo &stored = *it;
        // All comparisons must come before the record is overwritten below. A device that is not
        // online is logged in again even if nothing about its connection changed.
        relogin = stored.ip != info.ip || stored.port != info.port || stored.user != info.user
                  || stored.passwd != info.passwd || stored.loginState != 1;
        countsChanged = stored.videoInNum != info.videoInNum || stored.alarmInNum != info.alarmInNum;
        nameChanged = stored.name != info.name;
        oldName = stored.name;
        // The login state belongs to the running session, so the one in the caller's record, which
        // may be out of date, is not taken over.
        const int state = stored.loginState;
        stored = info;
        stored.loginState = state;
    }
    if (!SqlDeviceDatabase::instance()->updateDevice(info))
        qDebug() << "CDevManager::modifyDevice: the device store refused device" << info.deviceId;

    // The old name is passed only after a rename; an empty one tells the group update to leave
    // names alone.
    if (countsChanged || nameChanged)
        updateDeviceChannelsInGroups(info, false, nameChanged ? oldName : QString());

    emit signalDeviceChange(info.deviceId, 1);
    emit signalDeviceRefresh();
    if (relogin) {
        // Channel -1 reports the device as a whole instead of a single channel.
        emit signalChannelStateChange(info.deviceId, -1, CHANNEL_STATE_OFFLINE);
        if (m_links.relogin)
            m_links.relogin(info);
    }
    if (m_links.setAlarmVideoLocalAbility)
        m_links.setAlarmVideoLocalAbility(QString::number(info.deviceId), info.saveAlarmVideo > 0);
    return relogin;
}

// Takes the device out of memory first, then out of groups, store and other modules. The work
// below uses the copy, because the map entry is already gone. An unknown id does nothing.
void CDevManager::deleteDevice(int deviceId, bool deleteAlarms)
{
    DeviceDBInfo copy;
    {
        QWriteLocker lock(&m_deviceLock);
        auto it = m_devices.find(deviceId);
        if (it == m_devices.end())
            return;
        copy = *it;
        m_devices.erase(it);
        m_pendingSince.remove(deviceId);
        // Done under the same lock as the erase, so newDeviceId and addDevice cannot find the id
        // free between the two steps.
        if (removesAlarms(copy, deleteAlarms))
            m_alarmRemovals.insert(deviceId);
    }
    // From here until the removal has ended the device's alarms are dropped
    // and its id is not handed out again.
    MessageCenter *alarms = MessageCenter::instance();
    alarms->setDeletingDevice(deviceId);

    // The own group goes as a whole first; the call after it then takes the device's channels out
    // of the groups that remain.
    if (copy.myGroup > 0)
        deleteGroup(copy.myGroup);
    updateDeviceChannelsInGroups(copy, true, QString());

    emit signalDeviceChange(deviceId, 2);
    emit signalDeviceRefresh();

    // The removal of the alarms is noted with the device row's delete, so a
    // removal cut short goes on at the next start.
    if (!SqlDeviceDatabase::instance()->deleteDevice(deviceId, removesAlarms(copy, deleteAlarms)))
        qDebug() << "CDevManager::deleteDevice: the device store kept device" << deviceId;
    if (m_links.release)
        m_links.release(deviceId, copy.devclass);
    if (m_links.removeSubStationChannels)
        m_links.removeSubStationChannels(deviceId, copy.videoInNum);

    if (copy.devclass == 2) {
        // A decoder takes its nodes and the TV walls it masters with it.
        if (m_links.deleteDecoderNodes)
            m_links.deleteDecoderNodes(deviceId);
        if (m_links.deleteTvWallsOfMaster)
            m_links.deleteTvWallsOfMaster(deviceId);
    } else {
        if (m_links.removeEventPlans)
            m_links.removeEventPlans(deviceId, copy.videoInNum);
        if (m_links.removeSubscriptions)
            m_links.removeSubscriptions(deviceId);
        if (m_links.removeViewBindings)
            m_links.removeViewBindings(deviceId);
        if (m_links.removePresetsAndCruises)
            m_links.removePresetsAndCruises(deviceId);
        if (m_links.removeDeviceFromMonitors)
            m_links.removeDeviceFromMonitors(deviceId);
        // Here the mark set by setDeletingDevice must outlive this method, because the removal may
        // end later. storedAlarmsRemoved ends it and emits signalDeleteAlarm, so this path returns
        // before the lines below that do the same for a device whose alarms are kept.
        if (deleteAlarms) {
            // The removal of the stored alarms ends the mark with its last row.
            deleteDeviceAlarms(deviceId);
            return;
        }
        emit signalDeleteAlarm(deviceId, false);
    }
    alarms->endDeletingDevice(deviceId);
}

bool CDevManager::removesAlarms(const DeviceDBInfo &device, bool deleteAlarms)
{
    // A decoder keeps no alarms of its own.
    return deleteAlarms && device.devclass != 2;
}

// Takes up the removals that the constructor read from the store. Ids that no longer belong to a
// device go on being cleared; ids in use again only lose their note.
void CDevManager::resumeAlarmRemovals()
{
    QList<int> resumed;
    QList<int> returned;
    {
        QWriteLocker lock(&m_deviceLock);
        // The ids are sorted into two lists first, because the set must not change while it is
        // being walked. The lists are worked off after the lock is released, since
        // deleteDeviceAlarms takes it itself.
        for (int id : qAsConst(m_alarmRemovals))
            (m_devices.contains(id) ? returned : resumed) << id;
        for (int id : qAsConst(returned))
            m_alarmRemovals.remove(id);
    }
    std::sort(resumed.begin(), resumed.end());
    // A device of that id came back with a configuration import: the alarms
    // stored under its id are its own.
    for (int id : qAsConst(returned))
        SqlDeviceDatabase::instance()->endAlarmRemoval(id);
    for (int id : qAsConst(resumed))
        deleteDeviceAlarms(id);
}

bool CDevManager::isRemovingAlarms(int deviceId) const
{
    QReadLocker lock(&m_deviceLock);
    return m_alarmRemovals.contains(deviceId);
}

// Starts the removal of a device's stored alarms, which ends in storedAlarmsRemoved. Called from
// deleteDevice and from resumeAlarmRemovals.
void CDevManager::deleteDeviceAlarms(int deviceId)
{
    bool noted = false;
    {
        QWriteLocker lock(&m_deviceLock);
        // An id already in the set has its note in the store: deleteDevice had it written with the
        // row's delete, or the constructor read it from there. Only another id needs
        // addAlarmRemoval.
        noted = m_alarmRemovals.contains(deviceId);
        m_alarmRemovals.insert(deviceId);
    }
    if (!noted && !SqlDeviceDatabase::instance()->addAlarmRemoval(deviceId))
        qDebug() << "CDevManager::deleteDeviceAlarms: the removal of the alarms of device" << deviceId
                 << "cannot be noted; one cut short is not taken up again";
    // Alarms of the device are dropped until its last stored one has gone.
    MessageCenter::instance()->setDeletingDevice(deviceId);
    // With no function to delete alarms there is nothing to wait for, so the removal counts as
    // complete at once.
    if (!m_links.deleteStoredAlarms) {
        storedAlarmsRemoved(deviceId, true);
        return;
    }
    // The callbacks may run after this manager has been deleted. The QPointer is null by then, and
    // they do nothing.
    const QPointer<CDevManager> self(this);
    m_links.deleteStoredAlarms(
        deviceId,
        [self, deviceId](int removed, int total) {
            if (self)
                emit self->signalAlarmRemovalProgress(deviceId, removed, total);
        },
        [self, deviceId](bool complete) {
            if (self)
                self->storedAlarmsRemoved(deviceId, complete);
        });
}

// Ends a removal in a fixed order: media files, note in the store, id in memory, signal, and last
// the mark in MessageCenter. With complete false, the files and the note stay.
void CDevManager::storedAlarmsRemoved(int deviceId, bool complete)
{
    bool ended = false;
    if (complete) {
        if (m_links.listMediaFiles) {
            GlobalDataCenter *settings = GlobalDataCenter::instance();
            // The underscore closes the number: "1_" does not begin a file name such as "12_x", so
            // device 1 does not match the files of device 12.
            const QString prefix = QString::number(deviceId) + QLatin1Char('_');
            QStringList files = m_links.listMediaFiles(settings->getCaptureDir(), prefix, 2);
            files << m_links.listMediaFiles(settings->getVideoDir(), prefix, 1);
            files << m_links.listMediaFiles(settings->getDownloadDir(), prefix, 1);
            for (const QString &file : files) {
                // A file that cannot be removed is logged and does not stop the removal from
                // ending.
                if (!m_links.removeMediaFile || !m_links.removeMediaFile(file))
                    qDebug() << "CDevManager::deleteDeviceAlarms: cannot remove" << file;
            }
        }
        // Last: the note keeps the device pending while its files go, so a
        // removal cut short before here (killed among the files) is taken
        // up again at the next start.
        ended = SqlDeviceDatabase::instance()->endAlarmRemoval(deviceId);
        if (ended) {
            QWriteLocker lock(&m_deviceLock);
            m_alarmRemovals.remove(deviceId);
        }
    }
    // The id also stays in m_alarmRemovals, so addDevice keeps refusing it and newDeviceId keeps
    // passing over it.
    if (!ended) {
        // Stopped at exit or by a store failure: the alarms are reported
        // kept, and the removal's note makes the next start go on.
        qWarning() << "CDevManager::deleteDeviceAlarms: the stored alarms of device" << deviceId
                   << "were not all removed; the removal goes on at the next start";
    }
    emit signalDeleteAlarm(deviceId, ended);
    if (MessageCenter *alarms = MessageCenter::existingInstance())
        alarms->endDeletingDevice(deviceId);
}

// Copies the record under the lock, so the caller never holds a reference into the map. A null out
// makes this a plain test for existence.
bool CDevManager::getDevice(int deviceId, DeviceDBInfo *out) const
{
    QReadLocker lock(&m_deviceLock);
    auto it = m_devices.constFind(deviceId);
    if (it == m_devices.constEnd())
        return false;
    if (out)
        *out = *it;
    return true;
}

// The map is ordered by id, so if several devices share an address and port, the one with the
// lowest id is returned.
bool CDevManager::findDeviceByAddress(const QString &address, int port, DeviceDBInfo *out) const
{
    QReadLocker lock(&m_deviceLock);
    for (const DeviceDBInfo &d : m_devices) {
        if (d.ip == address && d.port == port) {
            if (out)
                *out = d;
            return true;
        }
    }
    return false;
}

void CDevManager::getAllDevices(QMap<int, DeviceDBInfo> &out) const
{
    QReadLocker lock(&m_deviceLock);
    out = m_devices;
}

QMap<int, DeviceDBInfo> CDevManager::getAllDevices() const
{
    QReadLocker lock(&m_deviceLock);
    return m_devices;
}

QList<int> CDevManager::deviceIds() const
{
    QReadLocker lock(&m_deviceLock);
    return m_devices.keys();
}

bool CDevManager::isDeviceOnline(int deviceId)
{
    QWriteLocker lock(&m_deviceLock);
    auto it = m_devices.constFind(deviceId);
    return it != m_devices.constEnd() && it->loginState == 1;
}

// Proposes a free id without reserving it: until a device is added under it, another call can
// return the same one. Returns 0 when no id is left.
int CDevManager::newDeviceId()
{
    MessageCenter *alarms = MessageCenter::existingInstance();
    // Reads the maps without locking, so it may only be called while m_deviceLock is held, as it
    // is below.
    auto taken = [this, alarms](int id) {
        // Nor an id whose alarms are still stored: the new device would take them as its own.
        return m_devices.contains(id) || m_alarmRemovals.contains(id) || (alarms && alarms->isDeletingDevice(id))
               || (m_links.hasStoredAlarms && m_links.hasStoredAlarms(id));
    };
    QWriteLocker lock(&m_deviceLock);
    // The first search starts just past the number of devices: with ids 1, 2 and 7 it starts at 4.
    // Later calls go on from the last id proposed, so gaps below it are used only once the upper
    // end is reached.
    if (m_nextDeviceId == 0)
        m_nextDeviceId = m_devices.size() + 1;
    while (m_nextDeviceId < kFirstReservedId && taken(m_nextDeviceId))
        ++m_nextDeviceId;
    if (m_nextDeviceId >= kFirstReservedId) {
        // The ids above are the back end's own: look for a gap below.
        int id = 1;
        while (id < kFirstReservedId && taken(id))
            ++id;
        if (id >= kFirstReservedId) {
            qDebug() << "CDevManager::newDeviceId: no device id left";
            return 0;
        }
        m_nextDeviceId = id;
    }
    return m_nextDeviceId;
}

// ---- Groups ----------------------------------------------------------------

bool CDevManager::addGroup(DeviceGroupRecord &group)
{
    if (group.groupId < 1)
        return false;
    {
        QWriteLocker lock(&m_groupLock);
        if (m_groups.contains(group.groupId))
            return false;
        group.name = uniqueName(m_groups, group.name, [](const DeviceGroupRecord &g) { return g.name; });
        m_groups.insert(group.groupId, group);
    }
    if (!SqlDeviceDatabase::instance()->addGroup(group, true)) {
        QWriteLocker lock(&m_groupLock);
        m_groups.remove(group.groupId);
        qDebug() << "CDevManager::addGroup: the device store refused group" << group.groupId;
        return false;
    }
    emit signalGroupChange(group.groupId, 0);
    emit signalGroupRefresh();
    return true;
}

// Replaces the whole record, channel lists included, so the caller must pass a complete group. If
// the store refuses it, that is logged and the new record stays in memory.
bool CDevManager::modifyGroup(const DeviceGroupRecord &group)
{
    {
        QWriteLocker lock(&m_groupLock);
        auto it = m_groups.find(group.groupId);
        if (it == m_groups.end())
            return false;
        *it = group;
    }
    if (!SqlDeviceDatabase::instance()->modifyGroup(group))
        qDebug() << "CDevManager::modifyGroup: the device store refused group" << group.groupId;
    emit signalGroupChange(group.groupId, 1);
    emit signalGroupRefresh();
    return true;
}

void CDevManager::deleteGroup(int groupId)
{
    {
        QWriteLocker lock(&m_groupLock);
        if (m_groups.remove(groupId) == 0)
            return;
    }
    if (!SqlDeviceDatabase::instance()->deleteGroup(groupId, true))
        qDebug() << "CDevManager::deleteGroup: the device store kept group" << groupId;
    emit signalGroupChange(groupId, 2);
    emit signalGroupRefresh();

    {
        // The device that owned the group must not keep pointing at it, or a later group given the
        // same id would count as its own. When deleteDevice calls this, the device has already
        // left the map and nothing matches.
        QWriteLocker lock(&m_deviceLock);
        for (DeviceDBInfo &d : m_devices) {
            if (d.myGroup == groupId) {
                d.myGroup = 0;
                SqlDeviceDatabase::instance()->updateDevice(d);
                break;
            }
        }
    }
    if (m_links.deleteGroupSubscriptions)
        m_links.deleteGroupSubscriptions(groupId);
}

bool CDevManager::getGroup(int groupId, DeviceGroupRecord *out) const
{
    QReadLocker lock(&m_groupLock);
    auto it = m_groups.constFind(groupId);
    if (it == m_groups.constEnd())
        return false;
    if (out)
        *out = *it;
    return true;
}

void CDevManager::getAllGroups(QMap<int, DeviceGroupRecord> &out) const
{
    QReadLocker lock(&m_groupLock);
    out = m_groups;
}

QMap<int, DeviceGroupRecord> CDevManager::getAllGroups() const
{
    QReadLocker lock(&m_groupLock);
    return m_groups;
}

// Like newDeviceId, this proposes an id without reserving it; the same one comes back until a
// group is added under it.
int CDevManager::newGroupId()
{
    QWriteLocker lock(&m_groupLock);
    if (m_nextGroupId == 0)
        m_nextGroupId = m_groups.size() + 1;
    while (m_groups.contains(m_nextGroupId))
        ++m_nextGroupId;
    return m_nextGroupId;
}

// Finds a channel by device, number and kind, where kind is compared with the channel's style. The
// device is copied first, so its lock is free again before the group lock is taken.
bool CDevManager::getChannel(int deviceId, int waynum, int kind, GroupChannelRecord *out) const
{
    DeviceDBInfo device;
    if (!getDevice(deviceId, &device))
        return false;
    auto find = [&](const DeviceGroupRecord &g) -> const GroupChannelRecord * {
        auto it = g.channels.constFind(deviceId);
        if (it == g.channels.constEnd())
            return nullptr;
        for (const GroupChannelRecord &c : *it) {
            if (c.waynum == waynum && c.style == kind)
                return &c;
        }
        return nullptr;
    };
    QReadLocker lock(&m_groupLock);
    const GroupChannelRecord *hit = nullptr;
    auto own = m_groups.constFind(device.myGroup);
    // If the device's own group exists, only that group counts, and a channel missing there is not
    // looked for elsewhere. The other groups are searched in id order only when there is no own
    // group.
    if (device.myGroup > 0 && own != m_groups.constEnd()) {
        hit = find(*own);
    } else {
        for (const DeviceGroupRecord &g : m_groups) {
            if ((hit = find(g)))
                break;
        }
    }
    if (!hit)
        return false;
    // hit points into m_groups, so the copy has to be made while the read lock is still held.
    if (out)
        *out = *hit;
    return true;
}

bool CDevManager::getChannelByKey(int key, GroupChannelRecord *out) const
{
    int device = 0, waynum = 0, kind = 0;
    ChannelKey::SplitChannelKey(key, &device, &waynum, &kind);
    return getChannel(device, waynum, kind, out);
}

// Brings every group that holds channels of the device into line with its record. With remove true
// the device's entry goes. Otherwise its own group gets a freshly built list, and other groups
// keep their selection, trimmed and renamed.
void CDevManager::updateDeviceChannelsInGroups(const DeviceDBInfo &info, bool remove, const QString &oldName)
{
    QList<int> changed;
    {
        QWriteLocker lock(&m_groupLock);
        for (auto g = m_groups.begin(); g != m_groups.end(); ++g) {
            auto entry = g->channels.find(info.deviceId);
            if (entry == g->channels.end())
                continue;
            if (remove) {
                g->channels.erase(entry);
            } else if (g->groupId == info.myGroup) {
                *entry = ownGroupChannels(info, g->groupId);
                if (!oldName.isEmpty())
                    g->name.replace(oldName, info.name);
            } else {
                QList<GroupChannelRecord> kept;
                // Other groups hold a chosen subset, so channels are only taken away here. If the
                // video inputs drop from 4 to 2, channels 3 and 4 go; if they rise, nothing is
                // added. After a rename from "Gate" to "Door", "Gate-1" becomes "Door-1", while a
                // name that does not contain "Gate" stays.
                for (GroupChannelRecord c : *entry) {
                    if ((c.style == 1 && c.waynum > info.videoInNum)
                        || (c.style == 2 && c.waynum > info.alarmInNum))
                        continue;
                    if (!oldName.isEmpty())
                        c.name.replace(oldName, info.name);
                    kept << c;
                }
                *entry = kept;
            }
            changed << g->groupId;
            if (!SqlDeviceDatabase::instance()->modifyGroup(*g))
                qDebug() << "CDevManager: the device store refused group" << g->groupId;
        }
    }
    // The ids were collected so that the signals can go out after the write lock is released; a
    // slot calling getGroup would otherwise block on it.
    for (int id : changed)
        emit signalGroupChange(id, 1);
    if (!changed.isEmpty())
        emit signalGroupRefresh();
}

// Lays the stored rows over the maps: an id already present is replaced, and entries the store
// does not return stay.
void CDevManager::reloadAll()
{
    {
        QWriteLocker lock(&m_deviceLock);
        QMap<int, DeviceDBInfo> loaded;
        SqlDeviceDatabase::instance()->queryDevices(loaded);
        for (auto it = loaded.begin(); it != loaded.end(); ++it) {
            it->isMaster = 0;
            // A stored login state says nothing about the present session. With 0, the login timer
            // picks the device up at its next tick.
            it->loginState = 0;
            it->loginPending = 0;
            m_devices.insert(it.key(), *it);
            m_pendingSince.remove(it.key());
        }
    }
    {
        QWriteLocker lock(&m_groupLock);
        QMap<int, DeviceGroupRecord> loaded;
        SqlDeviceDatabase::instance()->queryGroups(loaded);
        for (auto it = loaded.constBegin(); it != loaded.constEnd(); ++it)
            m_groups.insert(it.key(), *it);
    }
}

void CDevManager::openDeviceDatabase(bool open)
{
    SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
    if (open)
        store->ensureOpen();
    else
        store->close();
}

void CDevManager::resetDeviceDatabase()
{
    SqlDeviceDatabase::instance()->resetGroups();
}

// ---- Login tracking --------------------------------------------------------

void CDevManager::SlotDeviceNotify(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    // Holds the notice while it is being handled. Every case has to leave through break, never
    // through return, or the Release at the end would be skipped.
    notice->AddRef();
    const int deviceId = readDeviceId(notice);
    switch (notice->code) {
    case LogicCode::LoginDevice:
    case LogicCode::ReloginDevice: {
        // Ids from 9999 up are the add dialog's test device and sub-stations.
        const DeviceNoticeView login(*notice);
        if (deviceId > 0 && deviceId < kFirstReservedId)
            handleLoginAnswer(deviceId, login.result(), login.videoInputs(), login.alarmInputs(),
                              login.serialNumber());
        break;
    }
    case LogicCode::DeviceAlarm:
        // Other alarms pass through here without effect; only an offline alarm with result 1
        // changes the device's state.
        if (AlarmNoticeView(*notice).isDeviceOffline() && notice->result == 1)
            handleDeviceOffline(deviceId);
        break;
    case LogicCode::StartRealPlay:
        if (notice->result == 1)
            emit signalChannelStateChange(deviceId, notice->channel, CHANNEL_STATE_PLAY);
        break;
    case LogicCode::StartLocalRecord:
        if (notice->result == 1)
            emit signalChannelStateChange(deviceId, notice->channel, CHANNEL_STATE_RECORD);
        break;
    case LogicCode::StartTalk:
        if (notice->result == 1)
            emit signalChannelStateChange(deviceId, notice->channel, CHANNEL_STATE_TALK);
        break;
    case LogicCode::StopRealPlay:
    case LogicCode::StopLocalRecord:
    case LogicCode::StopTalk:
        // The tree asks the live view for the channel's state on this.
        if (isDeviceOnline(deviceId))
            emit signalChannelStateChange(deviceId, notice->channel, CHANNEL_STATE_PLAY);
        break;
    default:
        break;
    }
    notice->Release();
}

// Result 1 means logged in; any other value is kept as the login state, where the timer reads it.
// An answer for a device deleted in the meantime is dropped.
void CDevManager::handleLoginAnswer(int deviceId, int result, int videoIn, int alarmIn, const QString &serial)
{
    DeviceDBInfo copy;
    bool changed = false;
    {
        QWriteLocker lock(&m_deviceLock);
        auto it = m_devices.find(deviceId);
        if (it == m_devices.end())
            return;
        // Any answer, good or bad, ends the wait, so the timer may send the next request.
        m_pendingSince.remove(deviceId);
        it->loginPending = 0;
        if (result != 1) {
            // A device that keeps failing with the same result changes nothing on the pages, so
            // repeated attempts emit no signals.
            if (result == it->loginState)
                return;
            it->loginState = result;
            // Released by hand because this branch emits before the locker goes out of scope; the
            // locker then does not unlock a second time.
            lock.unlock();
            emit signalDeviceChange(deviceId, 1);
            emit signalDeviceRefresh();
            return;
        }
        it->loginState = 1;
        // An answer without video inputs does not overwrite the stored counts. Otherwise a single
        // difference in counts or serial number is enough to save the record and update the
        // groups.
        if (videoIn > 0 && (videoIn != it->videoInNum || alarmIn != it->alarmInNum || serial != it->seqNum)) {
            it->videoInNum = videoIn;
            it->alarmInNum = alarmIn;
            it->seqNum = serial;
            if (!SqlDeviceDatabase::instance()->updateDevice(*it))
                qDebug() << "CDevManager: the device store refused device" << deviceId;
            changed = true;
        }
        copy = *it;
    }
    if (changed)
        updateDeviceChannelsInGroups(copy, false, QString());
    else
        emit signalChannelStateChange(deviceId, -1, CHANNEL_STATE_ONLINE);
    if (m_links.addDeviceChannelsToServers)
        m_links.addDeviceChannelsToServers(copy);
    if (copy.saveAlarmVideo > 0 && m_links.setAlarmVideoLocalAbility)
        m_links.setAlarmVideoLocalAbility(QString::number(deviceId), true);
    emit signalDeviceChange(deviceId, 1);
    emit signalDeviceRefresh();
}

// Marks the device as logged out, which lets the login timer try it again, and releases its
// session in the back end. The class is read under the lock because the release call needs it
// afterwards.
void CDevManager::handleDeviceOffline(int deviceId)
{
    int deviceClass = 0;
    {
        QWriteLocker lock(&m_deviceLock);
        auto it = m_devices.find(deviceId);
        if (it == m_devices.end())
            return;
        it->loginState = 0;
        deviceClass = it->devclass;
    }
    if (m_links.release)
        m_links.release(deviceId, deviceClass);
    emit signalChannelStateChange(deviceId, -1, CHANNEL_STATE_OFFLINE);
    emit signalDeviceChange(deviceId, 1);
    emit signalDeviceRefresh();
}

void CDevManager::SlotLoginTimer()
{
    QList<DeviceDBInfo> toLogin;
    {
        const qint64 t = now();
        QWriteLocker lock(&m_deviceLock);
        for (DeviceDBInfo &d : m_devices) {
            // These states are left out of the automatic logins: 1 is online, and after -9998 or
            // -9996 the timer makes no further attempt while the state stays.
            if (d.loginState == 1 || d.loginState == -9998 || d.loginState == -9996)
                continue;
            if (d.loginPending != 0) {
                // A lost answer must not stop the device's logins for good.
                const auto since = m_pendingSince.constFind(d.deviceId);
                // A request still within its waiting time is not repeated. A pending device with
                // no recorded start time counts as overdue and is asked again.
                if (since != m_pendingSince.constEnd() && t - *since < kLoginAnswerWaitMs)
                    continue;
            }
            // Set before the copy is taken and before the request goes out, so an answer that
            // arrives at once clears the mark and not the other way round.
            d.loginPending = 1;
            m_pendingSince.insert(d.deviceId, t);
            toLogin << d;
        }
    }
    // The requests run on copies and without the lock, so a login function that calls back into
    // this class does not block.
    for (const DeviceDBInfo &d : toLogin) {
        if (m_links.login)
            m_links.login(d, false);
    }

    const int n = toLogin.size();
    // The more devices were asked in this round, the longer the pause before the next: 10 give 5
    // seconds, 11 give 10 and 31 give 15. The timer is touched only when the value changes,
    // because setInterval restarts a running timer.
    const int interval = n <= 10 ? 5000 : (n <= 30 ? 10000 : 15000);
    if (interval != m_loginInterval) {
        m_loginInterval = interval;
        m_loginTimer->setInterval(interval);
    }
}
