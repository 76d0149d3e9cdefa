#pragma once

#include "DeviceDBInfo.h"

#include <QString>
#include <QStringList>

#include <functional>

// Everything the device directory makes happen outside itself and the device
// store: requests to the back end, and the clean-up that other managers and
// stores do when a device goes. Each link is optional (an empty one does
// nothing); start-up wires the managers of later subsystems as they exist,
// and tests put recording fakes in place.
struct DeviceDirectoryLinks
{
    // Back end.
    std::function<void(const DeviceDBInfo &device, bool test)> login;       // 401
    std::function<void(const DeviceDBInfo &device)> relogin;                // 402
    std::function<void(int deviceId, int deviceClass)> release;             // 403
    std::function<void(const QString &deviceId, bool storeLocally)> setAlarmVideoLocalAbility;
    std::function<void(int deviceId)> removeDeviceFromMonitors;

    // Managers of other subsystems.
    std::function<void(int deviceId, int channelCount)> removeSubStationChannels;
    std::function<void(int deviceId)> deleteTvWallsOfMaster;
    std::function<void(int deviceId, int videoInputs)> removeEventPlans;
    std::function<void(int deviceId)> removeSubscriptions;
    std::function<void(int groupId)> deleteGroupSubscriptions;
    std::function<void(const DeviceDBInfo &device)> addDeviceChannelsToServers;

    // Stores other than the device store's devices and groups.
    std::function<void(int masterId)> deleteDecoderNodes;
    std::function<void(int deviceId)> removeViewBindings;
    std::function<void(int deviceId)> removePresetsAndCruises;
    // Removes the device's stored alarms with their media rows and files,
    // over later turns of the event loop: progress (rows removed, rows in
    // all) as it goes, then done once, true when every row went.
    std::function<void(int deviceId, std::function<void(int removed, int total)> progress,
                       std::function<void(bool complete)> done)>
        deleteStoredAlarms;
    // True when alarms of the device are stored (a new device is not given its id).
    std::function<bool(int deviceId)> hasStoredAlarms;
    // Snapshot (kind 2) or recording (other kinds) files of folder whose base
    // names start with prefix; no folders, no symbolic links.
    std::function<QStringList(const QString &folder, const QString &prefix, int kind)> listMediaFiles;
    // Deletes one of those files; false when it stays.
    std::function<bool(const QString &path)> removeMediaFile;

    // Milliseconds on a steady clock (the bounded wait for login answers).
    std::function<qint64()> nowMs;
    // Blocks the calling thread for that many milliseconds.
    std::function<void(int ms)> pauseMs;

    // The links to what exists in this module and below it: the bridge's
    // requests, the stores, the media listing and the clock. Links to the
    // managers of later subsystems are wired at start-up.
    static DeviceDirectoryLinks defaults();
};
