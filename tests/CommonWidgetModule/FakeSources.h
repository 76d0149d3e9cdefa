/*
 * Keeps devices, groups and views in plain containers that a test fills through the add functions
 * or directly, and serves them through the two source interfaces. Lookups copy a record out and
 * report whether the id was found. Queries for channel states are counted and view switch writes
 * are recorded, so a test can check how the tree uses its sources.
 */
#pragma once

// In-memory device directory and view cache for the tree tests.
#include "DeviceDirectorySource.h"
#include "ViewSource.h"

class FakeDirectory : public DeviceDirectorySource
{
public:
    QMap<int, DeviceTreeDevice> devices;
    QMap<int, DeviceTreeGroup> groups;
    QMap<QPair<int, int>, int> states; // (device, channel) -> play state
    // Mutable because channelState() is const but still has to count its calls.
    mutable int stateCalls = 0;

    QMap<int, DeviceTreeDevice> allDevices() const override { return devices; }
    QMap<int, DeviceTreeGroup> allGroups() const override { return groups; }
    // Returns false for an unknown id and leaves the output untouched, so callers must check the
    // result first.
    bool device(int id, DeviceTreeDevice *out) const override
    {
        if (!devices.contains(id))
            return false;
        *out = devices.value(id);
        return true;
    }
    bool group(int id, DeviceTreeGroup *out) const override
    {
        if (!groups.contains(id))
            return false;
        *out = groups.value(id);
        return true;
    }
    int channelState(int deviceId, int channel) const override
    {
        ++stateCalls;
        // A channel without an entry in states reports 1, so a test only has to enter the channels
        // that differ.
        return states.value(qMakePair(deviceId, channel), 1);
    }

    void addDevice(int id, const QString &name, int videoIn, int videoOut, int alarmIn, int login = 1, int myGroup = 0)
    {
        DeviceTreeDevice d;
        d.deviceId = id;
        d.name = name;
        d.videoInNum = videoIn;
        d.videoOutNum = videoOut;
        d.alarmInNum = alarmIn;
        d.loginState = login;
        d.myGroup = myGroup;
        // Adding an id again replaces the earlier device.
        devices.insert(id, d);
    }
    void addGroup(int id, const QString &name, const QList<DeviceTreeChannel> &entries)
    {
        DeviceTreeGroup g;
        g.groupId = id;
        g.name = name;
        // Works on a copy of each channel, since the group id is written into it. Channels are
        // then filed by device and keep the order of the list, so entries of device 1, 2, 1 give
        // two channels under 1 and one under 2.
        for (DeviceTreeChannel c : entries) {
            c.myGroup = id;
            g.channels[c.myDevice].append(c);
        }
        groups.insert(id, g);
    }
    static DeviceTreeChannel channel(int device, int way, const QString &name, int style = 1)
    {
        DeviceTreeChannel c;
        c.myDevice = device;
        c.waynum = way;
        c.name = name;
        c.style = style;
        return c;
    }
};

class FakeViews : public ViewSource
{
public:
    QList<ViewRecord> list;
    QList<QPair<int, int>> stored; // (view id, switch) writes

    QList<ViewRecord> views() const override { return list; }
    bool view(int id, ViewRecord *out) const override
    {
        for (const ViewRecord &v : list)
            if (v.planviewId == id) {
                *out = v;
                return true;
            }
        return false;
    }
    void storeViewSwitch(int id, int viewSwitch) override
    {
        // The write is recorded even if no view has this id. Matching views are updated as well,
        // so later reads see the new switch.
        stored.append(qMakePair(id, viewSwitch));
        for (ViewRecord &v : list)
            if (v.planviewId == id)
                v.viewSwitch = viewSwitch;
    }
    // Does not look for an existing id. With duplicates, view() returns the first one, while
    // storeViewSwitch() changes them all.
    void add(int id, const QString &name, int viewSwitch = 0, int tvSN = 0)
    {
        ViewRecord v;
        v.planviewId = id;
        v.name = name;
        v.viewSwitch = viewSwitch;
        v.tvSN = tvSN;
        list.append(v);
    }
};
