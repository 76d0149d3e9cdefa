/*
 * Holds the running state of the simulated installation in hashes joined by device key: a login id
 * or an address leads to a key, and the key leads to the description. The constructor adds the
 * devices first and the sub-stations after them, and one address may be held just once across
 * both. Channel activity hangs on the client's id rather than on the device, so closing a login
 * drops its activity too. Checking an event reads the devices and changes nothing.
 */
#include "SimSite.h"

#include "SimFacePictures.h"

#include "LogicMdlCodes.h"

#include <algorithm>

SimSite::SimSite(const SimSiteSpec &desc)
    : m_timeoutMs(desc.timeoutMs), m_searchLatencyMs(desc.searchLatencyMs)
{
    // A refused entry is skipped without a message here, so a caller that wants one must check the
    // description beforehand, as the parser does.
    for (const SimDeviceSpec &d : desc.devices)
        addDevice(d, nullptr);
    for (const SimSubStationSpec &s : desc.subStations)
        addSubStation(s, nullptr);
}

bool SimSite::addSubStation(const SimSubStationSpec &station, QString *error)
{
    if (findByAddress(station.ip, station.port)) {
        if (error)
            *error = QStringLiteral("address %1:%2 is taken").arg(station.ip).arg(station.port);
        return false;
    }
    return m_subStations.add(station, error);
}

bool SimSite::addDevice(const SimDeviceSpec &device, QString *error)
{
    QString why;
    if (device.key.isEmpty())
        why = QStringLiteral("a device needs a key");
    else if (m_devices.contains(device.key))
        why = QStringLiteral("device '%1' exists already").arg(device.key);
    else if (findByAddress(device.ip, device.port) || m_subStations.findByAddress(device.ip, device.port))
        why = QStringLiteral("address %1:%2 is taken").arg(device.ip).arg(device.port);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // The checks are done by now, so the three containers change together; the address index must
    // only name keys that m_devices holds.
    m_devices.insert(device.key, device);
    m_byAddress.insert(device.ip + QLatin1Char(':') + QString::number(device.port), device.key);
    m_order.append(device.key);
    return true;
}

const SimDeviceSpec *SimSite::device(const QString &key) const
{
    auto it = m_devices.constFind(key);
    return it == m_devices.constEnd() ? nullptr : &it.value();
}

// The address index is built from ip and port at insertion, so a caller that edits the description
// must leave key, ip and port as they are.
SimDeviceSpec *SimSite::device(const QString &key)
{
    auto it = m_devices.find(key);
    return it == m_devices.end() ? nullptr : &it.value();
}

const SimDeviceSpec *SimSite::findByAddress(const QString &ip, int port) const
{
    const auto key = m_byAddress.constFind(ip + QLatin1Char(':') + QString::number(port));
    return key == m_byAddress.constEnd() ? nullptr : device(key.value());
}

void SimSite::setReachable(const QString &key, bool reachable)
{
    // Only unreachable keys are stored, so a new device counts as reachable until it is dropped.
    if (reachable)
        m_dropped.remove(key);
    else
        m_dropped.insert(key);
}

void SimSite::openSession(const QByteArray &clientId, const QString &key)
{
    m_sessions.insert(clientId, key);
}

bool SimSite::closeSession(const QByteArray &clientId)
{
    m_activity.remove(clientId);
    return m_sessions.remove(clientId) > 0;
}

QList<QByteArray> SimSite::sessionsOf(const QString &key) const
{
    QList<QByteArray> ids;
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it) {
        if (it.value() == key)
            ids.append(it.key());
    }
    // The map orders its ids as bytes, which puts "10" before "9"; comparing the numbers gives 9,
    // 10.
    std::sort(ids.begin(), ids.end(), [](const QByteArray &a, const QByteArray &b) {
        return a.toLongLong() < b.toLongLong();
    });
    return ids;
}

SimChannelActivity SimSite::activity(const QByteArray &clientId, int channel) const
{
    return m_activity.value(clientId).value(channel);
}

void SimSite::setActivity(const QByteArray &clientId, int channel, const SimChannelActivity &activity)
{
    if (activity.isIdle())
        m_activity[clientId].remove(channel);
    else
        m_activity[clientId].insert(channel, activity);
}

bool SimSite::checkEvent(const SimEvent &event, QString *error) const
{
    const SimDeviceSpec *d = device(event.device);
    QString why;
    if (!d) {
        why = QStringLiteral("unknown device '%1'").arg(event.device);
    } else if (event.kind == SimEvent::Alarm) {
        const bool deviceLevel = event.value >= 20 && event.value <= 24;
        // For types 20 to 24 just channel 0 passes, even on a device without video inputs; other
        // types are measured against alarmIn or videoIn.
        const int max = deviceLevel ? 1 : event.value == AlarmType::AlarmInput ? d->alarmIn : d->videoIn;
        if (event.value < 0)
            why = QStringLiteral("bad alarm type %1").arg(event.value);
        else if (event.channel < 0 || event.channel >= max)
            why = QStringLiteral("device '%1' has no %2 %3")
                      .arg(d->key, event.value == AlarmType::AlarmInput ? QStringLiteral("alarm input") : QStringLiteral("channel"))
                      .arg(event.channel + 1);
    } else if (event.kind == SimEvent::Face) {
        if (event.value < 0 || event.value > SimFacePictures::FaceCount)
            why = QStringLiteral("no face %1").arg(event.value);
        else if (event.channel < 0 || event.channel >= d->videoIn)
            why = QStringLiteral("device '%1' has no channel %2").arg(d->key).arg(event.channel + 1);
    }
    if (!why.isEmpty() && error)
        *error = why;
    return why.isEmpty();
}
