#pragma once

#include "SimSubStationSpec.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

// The sub-stations of the simulated site: their accounts, which the client's
// user records add and delete, and the channel block it last handed each.
// Not locked: the back end guards it with its own lock.
class SimSubStations
{
public:
    // The user record: operation (0 add, 1 delete) at 0, the name in 16
    // bytes from 4, the password from 20 to the end of its 912 bytes.
    enum { UserRecordBytes = 912, NameAt = 4, NameBytes = 16, PasswordAt = 20, ChannelBlockBytes = 14080 };

    bool add(const SimSubStationSpec &station, QString *error);
    QStringList keys() const { return m_order; }
    const SimSubStationSpec *find(const QString &key) const;
    const SimSubStationSpec *findByAddress(const QString &ip, int port) const;
    bool setReachable(const QString &key, bool reachable);

    // The result of a login that reached the station (1, -9998 or -9996).
    static int loginResult(const SimSubStationSpec &station, const QByteArray &user, const QByteArray &password);

    // Applies a user record; false when it names no operation or deletes an
    // account the station does not have.
    bool applyUser(const QString &key, const unsigned char *record);
    void setChannels(const QString &key, const unsigned char *block);
    QByteArray channels(const QString &key) const { return m_channels.value(key); }

private:
    QHash<QString, SimSubStationSpec> m_stations;
    QStringList m_order;
    QHash<QString, QByteArray> m_channels;
};
