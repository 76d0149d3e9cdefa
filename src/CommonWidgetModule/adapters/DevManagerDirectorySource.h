#pragma once

#include "DeviceDirectorySource.h"

#include <QPointer>

class CCommon;
class CDevManager;
class DeviceDBInfo;
struct DeviceGroupRecord;

// The device tree's view of the process-wide device directory. Channel play
// states come from the bridge; both may be gone at shutdown, after which the
// directory reads as empty.
class DevManagerDirectorySource : public DeviceDirectorySource
{
    Q_OBJECT

public:
    explicit DevManagerDirectorySource(CDevManager *directory, CCommon *bridge, QObject *parent = nullptr);
    ~DevManagerDirectorySource() override;

    QMap<int, DeviceTreeDevice> allDevices() const override;
    QMap<int, DeviceTreeGroup> allGroups() const override;
    bool device(int deviceId, DeviceTreeDevice *out) const override;
    bool group(int groupId, DeviceTreeGroup *out) const override;
    int channelState(int deviceId, int channel) const override;

    static DeviceTreeDevice toTreeDevice(const DeviceDBInfo &device);
    static DeviceTreeGroup toTreeGroup(const DeviceGroupRecord &group);
    // The tree's state of a channel from the back end's four activity outputs.
    static int stateFromActivity(int playing, int recording, int talking);

private:
    QPointer<CDevManager> m_directory;
    QPointer<CCommon> m_bridge;
};
