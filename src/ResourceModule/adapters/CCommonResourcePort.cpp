/*
 * Implements the device pages' port by forwarding searches and releases to the bridge and
 * re-emitting its device notices as typed views. Connecting to a signal of the port is enough to
 * bring the bridge up.
 */
#include "CCommonResourcePort.h"

#include "CCommon.h"
#include "DeviceNoticeView.h"
#include "HeldNotice.h"

#include <QMetaMethod>

static_assert(ResourcePort::SearchTimeoutSecs == CCommon::SearchTimeoutSecs,
              "the device pages wait out the bridge's own search limit");

CCommonResourcePort::CCommonResourcePort()
    : m_links([this](CCommon *c) { connect(c, &CCommon::signalDeviceNotice, this, &CCommonResourcePort::onNotice); })
{
}

void CCommonResourcePort::connectNotify(const QMetaMethod &signal)
{
    ResourcePort::connectNotify(signal);
    // Watching for the port's destruction is no interest in devices, so it does not create the
    // bridge.
    if (signal != QMetaMethod::fromSignal(&QObject::destroyed))
        m_links.bridge();
}

void CCommonResourcePort::onNotice(void *notice)
{
    readHeldNotice(notice, [this](DEVICENOTICE &n) { emit deviceAnswered(DeviceNoticeView(n)); });
}

bool CCommonResourcePort::searchOnlineDevices(int kind)
{
    return m_links.bridge()->SearchOnlineDevices(kind);
}

void CCommonResourcePort::releaseDevice(int deviceId, int type)
{
    // With no bridge there is nothing to release, so none is created here.
    if (CCommon *bridge = CCommon::existingInstance())
        bridge->ReleaseDevice(deviceId, type);
}
