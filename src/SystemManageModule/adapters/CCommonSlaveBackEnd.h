/*
 * Declares the back end that links the sub-station manager to the bridge and the device directory.
 * Its only state is the notice link, which listen() checks before connecting.
 */
#pragma once

#include "ISlaveBackEnd.h"

#include <QMetaObject>
#include <QPointer>

class CCommon;

// The manager's back end in the program: the bridge and the device directory.
class CCommonSlaveBackEnd : public ISlaveBackEnd
{
public:
    void login(const DeviceDBInfo &record) override;
    void logout(int id) override;
    int addUser(int id, const QString &name, const QString &password) override;
    int deleteUser(int id, const QString &name, const QString &password) override;
    int setChannels(int id, const QByteArray &block) override;
    bool device(int deviceId, DeviceDBInfo *out) const override;
    QString channelName(int channelKey) const override;
    void listen(QObject *context, std::function<void(const NoticeView &)> answered) override;

private:
    // Turns null when the bridge is destroyed, so a new bridge at the same address is not taken
    // for the linked one.
    QPointer<CCommon> m_linked;
    QMetaObject::Connection m_connection;
};
