/*
 * Translates the device directory's records into the plain types of the device tree and passes its
 * change signals on. Queries take a fresh copy from the directory each time and convert it, so
 * nothing is cached here and nothing can go stale. Channel states take a second path, from the
 * bridge's activity counts through stateFromActivity. The directory and the bridge are held by
 * guarded pointers that turn null when their objects are destroyed, so either can go first.
 */
#include "DevManagerDirectorySource.h"

#include "CCommon.h"
#include "CDevManager.h"

namespace {
// The tree shows what the main stream is doing.
constexpr int kMainStream = 0;
}

DevManagerDirectorySource::DevManagerDirectorySource(CDevManager *directory, CCommon *bridge, QObject *parent)
    : DeviceDirectorySource(parent)
    , m_directory(directory)
    , m_bridge(bridge)
{
    // Without a directory there is nothing to connect; the object stays usable, and its queries
    // find no devices or groups.
    if (!directory)
        return;
    connect(directory, &CDevManager::signalDeviceChange, this, &DeviceDirectorySource::signalDeviceChange);
    connect(directory, &CDevManager::signalGroupChange, this, &DeviceDirectorySource::signalGroupChange);
    // The state leaves as a plain int, the form the base class's signal uses. Passing this as the
    // context ends the connection together with this object.
    connect(directory, &CDevManager::signalChannelStateChange, this,
            [this](int deviceId, int channel, E_CHANNEL_STATE state) {
                emit signalChannelStateChange(deviceId, channel, int(state));
            });
}

DevManagerDirectorySource::~DevManagerDirectorySource() = default;

DeviceTreeDevice DevManagerDirectorySource::toTreeDevice(const DeviceDBInfo &d)
{
    DeviceTreeDevice t;
    t.deviceId = d.deviceId;
    t.name = d.name;
    t.myGroup = d.myGroup;
    t.videoInNum = d.videoInNum;
    t.videoOutNum = d.videoOutNum;
    t.alarmInNum = d.alarmInNum;
    t.loginState = d.loginState;
    return t;
}

DeviceTreeGroup DevManagerDirectorySource::toTreeGroup(const DeviceGroupRecord &g)
{
    DeviceTreeGroup t;
    t.groupId = g.groupId;
    t.name = g.name;
    for (auto it = g.channels.cbegin(); it != g.channels.cend(); ++it) {
        // The index operator creates the entry, so a key whose channel list is empty still appears
        // in the result. The reference must be to the map's own list, or the appended channels
        // would be lost.
        QList<DeviceTreeChannel> &list = t.channels[it.key()];
        list.reserve(it.value().size());
        for (const GroupChannelRecord &c : it.value()) {
            DeviceTreeChannel e;
            e.myGroup = c.myGroup;
            e.name = c.name;
            e.myDevice = c.myDevice;
            e.waynum = c.waynum;
            e.style = c.style;
            list.append(e);
        }
    }
    return t;
}

int DevManagerDirectorySource::stateFromActivity(int playing, int recording, int talking)
{
    // The order sets the priority when several activities run at once: playing 1 and recording 1
    // give PLAY, while playing 0, recording 2 and talking 1 give RECORD.
    if (playing > 0)
        return CHANNEL_STATE_PLAY;
    if (recording > 0)
        return CHANNEL_STATE_RECORD;
    if (talking > 0)
        return CHANNEL_STATE_TALK;
    // With no activity the channel counts as online; whether the device is logged in is not looked
    // at here.
    return CHANNEL_STATE_ONLINE;
}

QMap<int, DeviceTreeDevice> DevManagerDirectorySource::allDevices() const
{
    QMap<int, DeviceTreeDevice> out;
    if (!m_directory)
        return out;
    // The local copy keeps both iterators on one map, and the directory's keys are carried over as
    // they are.
    const QMap<int, DeviceDBInfo> devices = m_directory->getAllDevices();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        out.insert(it.key(), toTreeDevice(it.value()));
    return out;
}

QMap<int, DeviceTreeGroup> DevManagerDirectorySource::allGroups() const
{
    QMap<int, DeviceTreeGroup> out;
    if (!m_directory)
        return out;
    const QMap<int, DeviceGroupRecord> groups = m_directory->getAllGroups();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        out.insert(it.key(), toTreeGroup(it.value()));
    return out;
}

bool DevManagerDirectorySource::device(int deviceId, DeviceTreeDevice *out) const
{
    DeviceDBInfo d;
    // The pointer is tested first, so a directory that is gone reads as an unknown device. On a
    // miss the caller's output is left untouched, and on a hit it may be null.
    if (!m_directory || !m_directory->getDevice(deviceId, &d))
        return false;
    if (out)
        *out = toTreeDevice(d);
    return true;
}

bool DevManagerDirectorySource::group(int groupId, DeviceTreeGroup *out) const
{
    DeviceGroupRecord g;
    if (!m_directory || !m_directory->getGroup(groupId, &g))
        return false;
    if (out)
        *out = toTreeGroup(g);
    return true;
}

int DevManagerDirectorySource::channelState(int deviceId, int channel) const
{
    // The zeros matter when the bridge is gone: they stand as they are, and the answer is then the
    // online state. Playback is fetched because the call reports four values, but it has no part
    // in the state.
    int playing = 0, playback = 0, recording = 0, talking = 0;
    if (m_bridge)
        m_bridge->GetChannelState(deviceId, channel, kMainStream, &playing, &playback, &recording, &talking);
    return stateFromActivity(playing, recording, talking);
}
