/*
 * Holds the sub-stations in a hash by key, with a separate list of keys because a hash keeps no
 * order. User records edit the accounts that a later loginResult checks. find and findByAddress
 * return pointers into the hash, so don't keep one across a later add.
 */
#include "SimSubStations.h"

#include "LogicMdlCodes.h"
#include "SimDeviceFamily.h"

#include <cstring>

// The first check that fails supplies the message, and nothing is stored then. Stations may share
// an ip as long as their ports differ.
bool SimSubStations::add(const SimSubStationSpec &station, QString *error)
{
    QString why;
    if (station.key.isEmpty())
        why = QStringLiteral("a sub-station needs a key");
    else if (m_stations.contains(station.key))
        why = QStringLiteral("sub-station '%1' exists already").arg(station.key);
    else if (findByAddress(station.ip, station.port))
        why = QStringLiteral("address %1:%2 is taken").arg(station.ip).arg(station.port);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    m_stations.insert(station.key, station);
    m_order.append(station.key);
    return true;
}

const SimSubStationSpec *SimSubStations::find(const QString &key) const
{
    auto it = m_stations.constFind(key);
    return it == m_stations.constEnd() ? nullptr : &it.value();
}

const SimSubStationSpec *SimSubStations::findByAddress(const QString &ip, int port) const
{
    for (auto it = m_stations.constBegin(); it != m_stations.constEnd(); ++it) {
        if (it->ip == ip && it->port == port)
            return &it.value();
    }
    return nullptr;
}

bool SimSubStations::setReachable(const QString &key, bool reachable)
{
    auto it = m_stations.find(key);
    if (it == m_stations.end())
        return false;
    it->reachable = reachable;
    return true;
}

int SimSubStations::loginResult(const SimSubStationSpec &station, const QByteArray &user, const QByteArray &password)
{
    // Tested before the account, so a locked station refuses even the right password.
    if (station.locked)
        return LoginResult::Locked;
    const QString name = QString::fromUtf8(user);
    // value() gives an empty text for an unknown user, which would match an empty password;
    // contains() rules that out.
    if (!station.accounts.contains(name) || station.accounts.value(name).toUtf8() != password)
        return LoginResult::WrongPassword;
    return LoginResult::Online;
}

bool SimSubStations::applyUser(const QString &key, const unsigned char *record)
{
    auto it = m_stations.find(key);
    if (it == m_stations.end() || !record)
        return false;
    qint32 operation = -1;
    // Copied bytewise because record need not be aligned for an int.
    std::memcpy(&operation, record, sizeof operation);
    const char *bytes = reinterpret_cast<const char *>(record);
    const QString name = QString::fromUtf8(SimDeviceFamily::fieldText(bytes + NameAt, NameBytes));
    const QString password =
        QString::fromUtf8(SimDeviceFamily::fieldText(bytes + PasswordAt, UserRecordBytes - PasswordAt));
    if (name.isEmpty())
        return false;
    if (operation == 0) {
        // Adding a name that exists replaces its password.
        it->accounts.insert(name, password);
        return true;
    }
    return operation == 1 && it->accounts.remove(name) > 0;
}

void SimSubStations::setChannels(const QString &key, const unsigned char *block)
{
    if (!m_stations.contains(key) || !block)
        return;
    // Makes a deep copy, so the caller keeps ownership of block; it must hold at least
    // ChannelBlockBytes.
    m_channels.insert(key, QByteArray(reinterpret_cast<const char *>(block), ChannelBlockBytes));
}
