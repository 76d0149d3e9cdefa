/*
 * Fills the struct with functions that ask the directories at each call and keep nothing
 * themselves, so two calls can give different answers. Decoders are the devices of one class, and
 * the list and the name lookup apply the same class test.
 */
#include "PushTargetSources.h"

#include "CDevManager.h"
#include "SubStationLookup.h"
#include "Utf8Text.h"

namespace {
const int DecoderClass = 2;
}

PushTargetSources PushTargetSources::defaults()
{
    PushTargetSources s;
    s.subStations = [] {
        QList<SlaveDBInfo> list;
        SubStationLookup::instance()->getSlaveList(list);
        Choices out;
        for (const SlaveDBInfo &slave : list)
            out.append({slave.ID, Utf8Text::read(slave.Name, sizeof slave.Name)});
        return out;
    };
    s.subStationName = [](int id, QString *name) {
        SlaveDBInfo slave;
        if (!SubStationLookup::instance()->getSlaveInfo(id, slave))
            return false;
        *name = Utf8Text::read(slave.Name, sizeof slave.Name);
        return true;
    };
    s.decoders = [] {
        Choices out;
        CDevManager *devices = CDevManager::existingInstance();
        // Without a device manager the list is empty here, and decoderName returns false.
        if (!devices)
            return out;
        const QMap<int, DeviceDBInfo> all = devices->getAllDevices();   // ascending id
        for (const DeviceDBInfo &d : all) {
            if (d.devclass == DecoderClass)
                out.append({d.deviceId, d.name});
        }
        return out;
    };
    s.decoderName = [](int id, QString *name) {
        CDevManager *devices = CDevManager::existingInstance();
        DeviceDBInfo d;
        // A device that exists but has another class counts as missing, and *name stays untouched.
        if (!devices || !devices->getDevice(id, d) || d.devclass != DecoderClass)
            return false;
        *name = d.name;
        return true;
    };
    return s;
}
