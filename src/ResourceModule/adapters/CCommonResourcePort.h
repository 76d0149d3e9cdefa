// The device pages' port over the bridge (CCommon).
#pragma once

#include "BridgeLinks.h"
#include "ResourcePort.h"

class CCommonResourcePort : public ResourcePort
{
    Q_OBJECT
public:
    CCommonResourcePort();

    bool searchOnlineDevices(int kind) override;
    void releaseDevice(int deviceId, int type) override;

protected:
    // A page starts listening: the bridge is made if it is not there yet, as
    // the pages did when they connected to it themselves.
    void connectNotify(const QMetaMethod &signal) override;

private:
    void onNotice(void *notice);

    BridgeLinks m_links;
};
