// The device tree's drag text of a channel or a group: "%06d%06d%06d%01d"
// (group, device, channel, kind).
#pragma once

#include <QString>

struct DragPayload
{
    enum Kind { Group = 0, Channel = 1 };
    bool valid = false;
    int group = 0;
    int device = 0;
    int channel = 0;
    int kind = -1;

    // Anything but exactly 19 digits is invalid.
    static DragPayload parse(const QString &text);
};
