/*
 * Holds the one installed directory and puts an empty one in its place when there is none, so
 * instance() never returns null.
 */
#include "DeviceDirectorySource.h"

#include <QPointer>

namespace {

class EmptyDirectory : public DeviceDirectorySource
{
public:
    QMap<int, DeviceTreeDevice> allDevices() const override { return {}; }
    QMap<int, DeviceTreeGroup> allGroups() const override { return {}; }
    // The output record is left untouched, so a caller has to look at the result before using it.
    bool device(int, DeviceTreeDevice *) const override { return false; }
    bool group(int, DeviceTreeGroup *) const override { return false; }
    int channelState(int, int) const override { return 0; }
};

// Turns null by itself when the source is destroyed, and instance() then falls back to the empty
// directory.
QPointer<DeviceDirectorySource> g_source;

} // namespace

DeviceDirectorySource::DeviceDirectorySource(QObject *parent)
    : QObject(parent)
{
}

DeviceDirectorySource::~DeviceDirectorySource() = default;

DeviceDirectorySource *DeviceDirectorySource::instance()
{
    static EmptyDirectory empty;
    return g_source ? g_source.data() : &empty;
}

void DeviceDirectorySource::setInstance(DeviceDirectorySource *source)
{
    // Signal connections are not carried over: whoever connected to the former source stays
    // connected to that one.
    g_source = source;
}
