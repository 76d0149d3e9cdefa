#pragma once

#include "DeviceDBInfo.h"
#include "DeviceGroupRecord.h"
#include "GroupChannelRecord.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

struct TreeNodeData;

// Rules of the group edit dialog and its channel table.
class GroupChannelRules
{
public:
    using DeviceLookup = std::function<bool(int deviceId, DeviceDBInfo *out)>;

    // The entries a dropped tree node adds: a channel or an alarm input
    // (named with the item's shown text), or all inputs of a device.
    static QList<GroupChannelRecord> entriesForDrop(const TreeNodeData &node, const QString &shownText,
                                                    int groupId, const DeviceLookup &lookup);

    // name when no other row carries it; otherwise name(c) with the smallest
    // c from 1 that no row (allNames) carries.
    static QString uniqueName(const QString &name, const QStringList &otherNames,
                              const QStringList &allNames);

    // Each device's entries: video inputs before alarm inputs, by number.
    static void sortChannels(QMap<int, QList<GroupChannelRecord>> &channels);

    // "Group_<n>" for a new group when count groups exist.
    static QString proposedName(int groupCount);

    // Empty when name can be saved for the group id (mode 1 add, 2 modify);
    // otherwise the message and its title.
    static bool checkName(const QString &name, int mode, int groupId,
                          const QMap<int, DeviceGroupRecord> &groups, QString *title, QString *text);

    // True when the entry's channel key splits back into the same device,
    // number and kind: a number of 1000 or more would name another device's
    // channel, and the table keeps nothing else of a row.
    static bool keyHolds(const GroupChannelRecord &entry);

    // What a drop tells when count of its inputs could not join (empty for 0).
    static QString leftOutText(int count);

    // "<device>/channel<n>" or "<device>/alarm<n>".
    static QString channelText(const QString &deviceName, int style, int waynum);
};
