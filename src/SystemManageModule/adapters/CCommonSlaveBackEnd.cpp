/*
 * Passes the sub-station manager's requests to the bridge and its lookups to the device directory.
 * Requests return at once with the bridge's own result, while device notices come back through the
 * callback given to listen().
 */
#include "CCommonSlaveBackEnd.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "GroupChannelRecord.h"
#include "HeldNotice.h"
#include "NoticeView.h"

namespace {
// Sub-stations log in as devices of this class.
const int kSubStationClass = 2;
}

void CCommonSlaveBackEnd::login(const DeviceDBInfo &record)
{
    CCommon::instance()->LoginDevice(record, false);
}

void CCommonSlaveBackEnd::logout(int id)
{
    CCommon::instance()->ReleaseDevice(id, kSubStationClass);
}

int CCommonSlaveBackEnd::addUser(int id, const QString &name, const QString &password)
{
    return CCommon::instance()->AddSubStationUser(id, name, password);
}

int CCommonSlaveBackEnd::deleteUser(int id, const QString &name, const QString &password)
{
    return CCommon::instance()->DeleteSubStationUser(id, name, password);
}

int CCommonSlaveBackEnd::setChannels(int id, const QByteArray &block)
{
    // The size is not passed on, so the block must already have the full length the bridge
    // expects.
    return CCommon::instance()->SetSubStationChannels(id, block.constData());
}

bool CCommonSlaveBackEnd::device(int deviceId, DeviceDBInfo *out) const
{
    return CDevManager::instance()->getDevice(deviceId, out);
}

QString CCommonSlaveBackEnd::channelName(int channelKey) const
{
    GroupChannelRecord c;
    // An unknown key gives an empty name.
    return CDevManager::instance()->getChannelByKey(channelKey, c) ? c.name : QString();
}

void CCommonSlaveBackEnd::listen(QObject *context, std::function<void(const NoticeView &)> answered)
{
    CCommon *bridge = CCommon::instance();
    // Repeated calls must not deliver a notice twice. While the old link lives, a new context or
    // callback is ignored; once the bridge is replaced or the context is gone, the link is made
    // anew.
    if (bridge == m_linked && m_connection)
        return;
    QObject::disconnect(m_connection);
    m_linked = bridge;
    m_connection = QObject::connect(bridge, &CCommon::signalDeviceNotice, context, [answered](void *p) {
        // The view is a temporary made for this call, so the callback must not keep a reference to
        // it.
        readHeldNotice(p, [&answered](DEVICENOTICE &n) { answered(NoticeView(n)); });
    });
}
