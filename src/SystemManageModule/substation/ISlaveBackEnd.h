#pragma once

#include "DeviceDBInfo.h"

#include <QByteArray>
#include <QString>

#include <functional>

class NoticeView;
class QObject;

// What the sub-station manager asks of the back end and of the device
// directory. Results of the pushes: negative for a failure.
class ISlaveBackEnd
{
public:
    virtual ~ISlaveBackEnd() = default;

    // Request 401 for the record's id; answered by notice 401.
    virtual void login(const DeviceDBInfo &record) = 0;
    // Request 403: ends the login held under the id.
    virtual void logout(int id) = 0;
    virtual int addUser(int id, const QString &name, const QString &password) = 0;
    virtual int deleteUser(int id, const QString &name, const QString &password) = 0;
    // block: the channel entries of the sub-station, zero-filled.
    virtual int setChannels(int id, const QByteArray &block) = 0;
    // The directory's record of a device; false when it holds none.
    virtual bool device(int deviceId, DeviceDBInfo *out) const = 0;
    // The directory's name of a channel key; empty when it knows none.
    virtual QString channelName(int channelKey) const = 0;
    // Hands every broadcast answer to answered while context lives, as a
    // view valid during the call. Called again, it follows the bridge that
    // exists now; the answers never arrive twice.
    virtual void listen(QObject *context, std::function<void(const NoticeView &)> answered) = 0;
};
