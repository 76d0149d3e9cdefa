#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One node of the device tree, carried by every tree signal and by the
// "Drag-text" drag. Node types: 0 group, 1 video input channel, 2 alarm
// input, 3 video output, 4 device.
struct TreeNodeData
{
    enum NodeType { Group = 0, VideoChannel = 1, AlarmInput = 2, VideoOutput = 3, Device = 4 };

    int nodeType = 0;
    QString name;
    int groupId = 0;
    int deviceId = 0;
    int channel = 0;

    bool operator==(const TreeNodeData &o) const
    {
        return nodeType == o.nodeType && name == o.name && groupId == o.groupId
               && deviceId == o.deviceId && channel == o.channel;
    }
    bool operator!=(const TreeNodeData &o) const { return !(*this == o); }

    // Registers "TreeNodeData" and its list for QVariant and queued signals.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(TreeNodeData)
Q_DECLARE_METATYPE(QList<TreeNodeData>)
