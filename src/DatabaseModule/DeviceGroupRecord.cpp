/*
 * Flattens a group's per-device channel lists into one list, filtered by device and style, in
 * ascending order of device id.
 */
#include "DeviceGroupRecord.h"

void DeviceGroupRecord::appendChannels(int device, int kind, QList<GroupChannelRecord> &out) const
{
    out.clear();
    const auto take = [&](const QList<GroupChannelRecord> &entries) {
        for (const GroupChannelRecord &entry : entries) {
            if (kind == 0 || entry.style == kind)
                out.append(entry);
        }
    };
    if (device > 0) {
        // A device without an entry in the map gives an empty list.
        take(channels.value(device));
        return;
    }
    for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        take(it.value());
}
