/*
 * Holds the decisions behind editing a device group: which entries a dropped tree node yields, how
 * names are kept apart, how rows are ordered and what the messages say. The functions keep no
 * state and work only on what they are passed. A drop's entries can be tested with keyHolds(), and
 * the number refused goes to leftOutText().
 */
#include "GroupChannelRules.h"

#include "CDevManager.h"
#include "ChannelKey.h"
#include "TreeNodeData.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("GroupChannelRules", text);
}
}

QList<GroupChannelRecord> GroupChannelRules::entriesForDrop(const TreeNodeData &node,
                                                            const QString &shownText, int groupId,
                                                            const DeviceLookup &lookup)
{
    // Stays empty for other node types and for a device the lookup does not find, so such a drop
    // adds nothing.
    QList<GroupChannelRecord> out;
    if (node.nodeType == TreeNodeData::VideoChannel || node.nodeType == TreeNodeData::AlarmInput) {
        GroupChannelRecord c;
        c.myGroup = groupId;
        c.myDevice = node.deviceId;
        c.waynum = node.channel;
        c.name = shownText;
        c.style = node.nodeType == TreeNodeData::VideoChannel ? 1 : 2;
        out << c;
    } else if (node.nodeType == TreeNodeData::Device) {
        DeviceDBInfo d;
        if (lookup && lookup(node.deviceId, &d)) {
            // Set from the node so that the entries carry the dropped device's id, whatever the
            // lookup wrote there.
            d.deviceId = node.deviceId;
            out = CDevManager::ownGroupChannels(d, groupId);
        }
    }
    return out;
}

// otherNames leaves out the row being named, so a row may keep its own name. With "Cam" among the
// others and "Cam" and "Cam(1)" in allNames, the result is "Cam(2)". The loop ends because
// allNames is finite.
QString GroupChannelRules::uniqueName(const QString &name, const QStringList &otherNames,
                                      const QStringList &allNames)
{
    if (!otherNames.contains(name))
        return name;
    for (int c = 1;; ++c) {
        const QString candidate = name + QString::asprintf("(%d)", c);
        if (!allNames.contains(candidate))
            return candidate;
    }
}

void GroupChannelRules::sortChannels(QMap<int, QList<GroupChannelRecord>> &channels)
{
    for (auto it = channels.begin(); it != channels.end(); ++it) {
        // Style 1 sorts before style 2, then by number; rows equal in both keep their order.
        std::stable_sort(it->begin(), it->end(), [](const GroupChannelRecord &a, const GroupChannelRecord &b) {
            if (a.style != b.style)
                return a.style < b.style;
            return a.waynum < b.waynum;
        });
    }
}

// Only a suggestion: with 3 groups it gives "Group_4", which may already be taken after a
// deletion. checkName() then refuses it.
QString GroupChannelRules::proposedName(int groupCount)
{
    return tr("Group_") + QString::number(groupCount + 1);
}

// Writes title and text only when it refuses, so on success they keep what the caller put there.
// Both pointers must be valid.
bool GroupChannelRules::checkName(const QString &name, int mode, int groupId,
                                  const QMap<int, DeviceGroupRecord> &groups, QString *title,
                                  QString *text)
{
    if (name.isEmpty()) {
        *title = tr("Empty name!");
        *text = tr("The group name is empty!");
        return false;
    }
    for (const DeviceGroupRecord &g : groups) {
        if (g.name != name)
            continue;
        // A group being modified may keep its name, so meeting itself ends the search.
        if (mode == 2 && g.groupId == groupId)
            break;
        title->clear();
        *text = tr("The group name is repeated!");
        return false;
    }
    return true;
}

// A style other than 1 or 2 leaves the kind out, giving "Door/5" instead of "Door/channel5".
QString GroupChannelRules::channelText(const QString &deviceName, int style, int waynum)
{
    QString kind;
    if (style == 1)
        kind = tr("channel");
    else if (style == 2)
        kind = tr("alarm");
    return deviceName + QLatin1Char('/') + kind + QString::number(waynum);
}

QString GroupChannelRules::leftOutText(int count)
{
    if (count <= 0)
        return QString();
    return tr("%1 inputs numbered 1000 or above were left out: a group holds inputs up to number 999.")
        .arg(count);
}

bool GroupChannelRules::keyHolds(const GroupChannelRecord &entry)
{
    // Ask this before a row is added, since an entry whose key does not hold could not be read
    // back from the table.
    return ChannelKey::canName(entry.myDevice, entry.waynum, entry.style);
}
