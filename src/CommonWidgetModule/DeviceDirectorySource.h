#pragma once

#include "DeviceTreeRecords.h"

#include <QObject>

// The device and group directory as the device tree sees it. The program
// installs one adapter over its directory at start-up; tests install fakes.
class DeviceDirectorySource : public QObject
{
    Q_OBJECT

public:
    explicit DeviceDirectorySource(QObject *parent = nullptr);
    ~DeviceDirectorySource() override;

    // Copies, keyed and thus ordered by id.
    virtual QMap<int, DeviceTreeDevice> allDevices() const = 0;
    virtual QMap<int, DeviceTreeGroup> allGroups() const = 0;
    virtual bool device(int deviceId, DeviceTreeDevice *out) const = 0;
    virtual bool group(int groupId, DeviceTreeGroup *out) const = 0;
    // State of a channel of a logged-in device on the main stream:
    // 3 playing, else 4 recording, else 2 talking, else 1.
    virtual int channelState(int deviceId, int channel) const = 0;

    // The installed source; an empty directory when none is installed.
    static DeviceDirectorySource *instance();
    // Installs a source (not owned); null goes back to the empty one.
    static void setInstance(DeviceDirectorySource *source);

signals:
    // mode 2: the device was deleted.
    void signalDeviceChange(int deviceId, int mode);
    void signalGroupChange(int groupId, int mode);
    // channel -1: every channel of the device.
    void signalChannelStateChange(int deviceId, int channel, int state);
};
