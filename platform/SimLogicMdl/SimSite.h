#pragma once

#include "SimChannelActivity.h"
#include "SimEvent.h"
#include "SimSiteSpec.h"
#include "SimSubStations.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The live state of the simulated installation: its devices, which of them
// are reachable, and the logins the client holds. Device ids are the
// client's decimal texts; one device may be logged in under several ids.
// Not locked: the back end guards it with its own lock.
class SimSite
{
public:
    explicit SimSite(const SimSiteSpec &desc);

    qint64 timeoutMs() const { return m_timeoutMs; }
    qint64 searchLatencyMs() const { return m_searchLatencyMs; }

    bool addDevice(const SimDeviceSpec &device, QString *error);
    QStringList deviceKeys() const { return m_order; }
    const SimDeviceSpec *device(const QString &key) const;
    SimDeviceSpec *device(const QString &key);
    const SimDeviceSpec *findByAddress(const QString &ip, int port) const;

    bool isReachable(const QString &key) const { return !m_dropped.contains(key); }
    void setReachable(const QString &key, bool reachable);

    void openSession(const QByteArray &clientId, const QString &key);
    // Ends one login; false when that id was not logged in.
    bool closeSession(const QByteArray &clientId);
    QString sessionDevice(const QByteArray &clientId) const { return m_sessions.value(clientId); }
    // The ids a device is logged in under, in ascending numeric order.
    QList<QByteArray> sessionsOf(const QString &key) const;

    SimChannelActivity activity(const QByteArray &clientId, int channel) const;
    void setActivity(const QByteArray &clientId, int channel, const SimChannelActivity &activity);

    // Sub-stations share the address space of the devices.
    bool addSubStation(const SimSubStationSpec &station, QString *error);
    SimSubStations &subStations() { return m_subStations; }
    const SimSubStations &subStations() const { return m_subStations; }

    // Checks an event against the devices: the device exists and an alarm's
    // channel or alarm input exists on it.
    bool checkEvent(const SimEvent &event, QString *error) const;

private:
    qint64 m_timeoutMs;
    qint64 m_searchLatencyMs;
    QHash<QString, SimDeviceSpec> m_devices;
    // Key by "ip:port": a login finds its device without a walk over the site.
    QHash<QString, QString> m_byAddress;
    QStringList m_order;
    QSet<QString> m_dropped;
    QMap<QByteArray, QString> m_sessions;
    QHash<QByteArray, QHash<int, SimChannelActivity>> m_activity;
    SimSubStations m_subStations;
};
