/*
 * Fills a tree widget with devices or groups from the device directory and follows the directory's
 * change signals. setTreeType picks the kind of tree and fills the top-level rows; a row with
 * channels to show leaves its record in a waiting map, and buildChildren turns that record into
 * channel nodes once the row is expanded, searched, checked or looked up. Top-level rows and the
 * channel nodes of group trees are also indexed by id as raw pointers, so code that deletes rows
 * must clean those indexes too. User actions leave as signals carrying the TreeNodeData stored in
 * the row.
 */
#include "DeviceTree.h"

#include "DeviceDirectorySource.h"
#include "DragText.h"
#include "VmsResources.h"
#include "WidgetStyles.h"

#include <QDebug>
#include <QDrag>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

namespace {

// Each icon name used below, in stateIconName and for device and group rows, has to be listed
// here: the constructor loads this list into m_icons, and looking up a name that is absent gives
// an empty icon.
const char *const kIconNames[] = {
    ":/deviceTree/channel_offline", ":/deviceTree/channel", ":/deviceTree/istalk",
    ":/deviceTree/play",            ":/deviceTree/record",  ":/deviceTree/group",
    ":/deviceTree/device_dvr",      ":/deviceTree/device",  ":/common/alarm_channel"};

QString treeStyleSheet()
{
    return QStringLiteral(
        "QTreeWidget{color:#434343;font-size:12px;font-family:\"Microsoft YaHei\";}"
        "QTreeView::branch:has-siblings:!adjoins-item{border-image:url(:/deviceTree/vline) 0;}"
        "QTreeView::branch:has-siblings:adjoins-item{border-image:url(:/deviceTree/more) 0;}"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item{border-image:url(:/deviceTree/end) 0;}"
        "QTreeView::branch:has-children:!has-siblings:closed,QTreeView::branch:closed:has-children:has-siblings"
        "{border-image:none;image:url(:/deviceTree/closed);}"
        "QTreeView::branch:open:has-children:!has-siblings,QTreeView::branch:open:has-children:has-siblings"
        "{border-image:none;image:url(:/deviceTree/open);}"
        "QTreeView::item:hover{background-color:rgb(229,229,229);}"
        "QTreeView::item:selected{background-color:rgb(225,255,225);color:#434343;}"
        // The expander area of a selected row takes the row's colour, not the palette's.
        "QTreeView::branch:selected{background-color:rgb(225,255,225);}"
        "QTreeView::indicator:checked{image:url(:/common/checkbox_checked);}"
        "QTreeView::indicator:unchecked{image:url(:/common/checkbox);}"
        "QTreeView::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}");
}

// A group's row shows its name shortened to 114 pixels of the tree's font,
// worked out when the row is first shown or read: eliding is text layout, too
// dear for every group of every tree at login.
class GroupItem : public QTreeWidgetItem
{
public:
    GroupItem(const QString &name, const QFont &font)
        : QTreeWidgetItem(TreeNodeData::Group)
        , m_name(name)
        , m_font(font)
    {
    }

    // QTreeWidgetItem::text(0) reads through data(), so callers asking for the row's text get the
    // shortened name. The full name stays in the tooltip and in the TreeNodeData stored by
    // initItem.
    QVariant data(int column, int role) const override
    {
        if (column != 0 || role != Qt::DisplayRole)
            return QTreeWidgetItem::data(column, role);
        if (!m_elided) {
            m_shown = QFontMetrics(m_font).elidedText(m_name, Qt::ElideRight, 114);
            m_elided = true;
        }
        return m_shown;
    }

private:
    QString m_name;
    QFont m_font;
    mutable QString m_shown;
    // Kept apart from m_shown because an empty name also gives an empty shortened text, which
    // could not be told from one not worked out yet.
    mutable bool m_elided = false;
};

} // namespace

DeviceTree::DeviceTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_source(DeviceDirectorySource::instance())
{
    initResources();
    TreeNodeData::registerMetaTypes();
    for (const char *name : kIconNames)
        m_icons.insert(QString::fromLatin1(name), QIcon(QString::fromLatin1(name)));

    // Rows put their text, icon, check box and record in column 0, and onItemClicked ignores
    // clicks on the other columns.
    setColumnCount(3);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // With tracking on, move events arrive with no button held as well, which is why
    // mouseMoveEvent tests the left button before it starts a drag.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // The view shortens nothing itself: group names are cut by GroupItem, and other long names are
    // reached with the horizontal scroll bar.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Sized to the rows in view: a tree of thousands of devices would
    // otherwise measure a thousand rows on every change.
    header()->setResizeContentsPrecision(0);
    header()->setStretchLastSection(false);
    setStyleSheet(treeStyleSheet());
    verticalScrollBar()->setStyleSheet(WidgetStyles::thinVerticalScrollBar());
    horizontalScrollBar()->setStyleSheet(WidgetStyles::thinHorizontalScrollBar());

    connect(this, &QTreeWidget::itemDoubleClicked, this, &DeviceTree::onItemDoubleClicked);
    connect(this, &QTreeWidget::itemPressed, this, &DeviceTree::onItemPressed);
    connect(this, &QWidget::customContextMenuRequested, this, &DeviceTree::onCustomContextMenuRequested);
    connect(this, &QTreeWidget::itemClicked, this, &DeviceTree::onItemClicked);
    connect(this, &QTreeWidget::itemExpanded, this, &DeviceTree::onItemExpanded);
    connect(m_source, &DeviceDirectorySource::signalDeviceChange, this, &DeviceTree::slotDeviceChange);
    connect(m_source, &DeviceDirectorySource::signalGroupChange, this, &DeviceTree::slotGroupChange);
    connect(m_source, &DeviceDirectorySource::signalChannelStateChange, this, &DeviceTree::slotChannelStateChange);
}

DeviceTree::~DeviceTree()
{
    dropPendingDrag();
}

// Type 0 and the unset type -1 fall to the default, so their rows get no children and no expander.
bool DeviceTree::showsChildType(int treeType, int nodeType)
{
    switch (treeType) {
    case 1:
    case 5:
        return nodeType == TreeNodeData::VideoChannel || nodeType == TreeNodeData::AlarmInput;
    case 2:
        return nodeType == TreeNodeData::VideoOutput;
    case 3:
        return nodeType == TreeNodeData::VideoChannel;
    case 4:
        return nodeType == TreeNodeData::AlarmInput;
    default:
        return false;
    }
}

// Alarm inputs have one icon for both offline and online, and a state outside the listed ones gets
// the online video icon. Talk, play and record do not look at the node type, so a caller that
// wants them on video inputs alone has to test the type first, as slotChannelStateChange does for
// single channels.
QString DeviceTree::stateIconName(int nodeType, int state)
{
    const bool alarm = nodeType == TreeNodeData::AlarmInput;
    switch (state) {
    case CHANNEL_STATE_OFFLINE:
        return alarm ? QStringLiteral(":/common/alarm_channel") : QStringLiteral(":/deviceTree/channel_offline");
    case CHANNEL_STATE_ONLINE:
        return alarm ? QStringLiteral(":/common/alarm_channel") : QStringLiteral(":/deviceTree/channel");
    case CHANNEL_STATE_TALK:
        return QStringLiteral(":/deviceTree/istalk");
    case CHANNEL_STATE_PLAY:
        return QStringLiteral(":/deviceTree/play");
    case CHANNEL_STATE_RECORD:
        return QStringLiteral(":/deviceTree/record");
    default:
        return QStringLiteral(":/deviceTree/channel");
    }
}

QIcon DeviceTree::stateIcon(int nodeType, int state) const
{
    return m_icons.value(stateIconName(nodeType, state));
}

void DeviceTree::setTreeType(int type)
{
    if (type == m_treeType)
        return;
    m_treeType = type;
    // Both refreshes are called, but each returns at once when the new type is not its own, so one
    // of them at most clears and fills the tree.
    slotDeviceRefresh();
    slotGroupRefresh();
    // The first row is opened once in the widget's life, not at each change of type. If the tree
    // is still empty here the flag stays false, and a later change of type gets the chance.
    // Opening the row also makes its channel nodes, through onItemExpanded.
    if (!m_expandedOnce && topLevelItemCount() > 0) {
        expandItem(topLevelItem(0));
        m_expandedOnce = true;
    }
}

// The options are read while rows are being made, so rows already in the tree keep their old
// flags. Call it before setTreeType to have it apply to the whole tree.
void DeviceTree::setCheckOptions(bool checkable, bool syncChecks)
{
    m_checkable = checkable;
    m_syncChecks = syncChecks;
}

QTreeWidgetItem *DeviceTree::makeItem(int type, const TreeNodeData &node, const QString &text, const QIcon &icon)
{
    // The item's own type repeats the node type, and slotChannelStateChange relies on that to
    // choose an icon without unpacking the stored record.
    auto *item = new QTreeWidgetItem(type);
    item->setText(0, text);
    initItem(item, node, icon);
    return item;
}

void DeviceTree::initItem(QTreeWidgetItem *item, const TreeNodeData &node, const QIcon &icon)
{
    item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    item->setToolTip(0, node.name);
    item->setIcon(0, icon);
    item->setData(0, Qt::UserRole, QVariant::fromValue(node));
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_checkable)
        flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    // The flag alone draws no box: the view shows one once the item holds a check state, so an
    // unchecked state has to be stored explicitly.
    if (m_checkable)
        item->setCheckState(0, Qt::Unchecked);
}

// A position of -1 means "at the end", which is what the removal functions return for an id that
// had no row. A position equal to the row count is valid too: taking row 2 out of three leaves two
// rows, and inserting at 2 puts the new row last again.
void DeviceTree::placeTopLevel(QTreeWidgetItem *item, int position)
{
    if (position < 0 || position > topLevelItemCount())
        addTopLevelItem(item);
    else
        insertTopLevelItem(position, item);
}

// The indexes hold pointers to items that clear() deletes, so they are emptied together with the
// tree. The waiting records go as well, or an id from the old tree could still count as unbuilt in
// the new one.
void DeviceTree::clearNodes()
{
    m_topById.clear();
    m_channelsByDevice.clear();
    m_unbuiltDevices.clear();
    m_unbuiltGroups.clear();
    m_unbuiltGroupsByDevice.clear();
    m_unbuiltIndexValid = false;
    clear();
}

void DeviceTree::slotDeviceRefresh()
{
    if (!isDeviceTree())
        return;
    clearNodes();
    const QMap<int, DeviceTreeDevice> devices = m_source->allDevices();
    for (const DeviceTreeDevice &d : devices)
        addDeviceItem(d, -1);
}

void DeviceTree::slotGroupRefresh()
{
    if (m_treeType < 0 || isDeviceTree())
        return;
    clearNodes();
    const QMap<int, DeviceTreeGroup> groups = m_source->allGroups();
    for (const DeviceTreeGroup &g : groups)
        addGroupItem(g, -1);
}

void DeviceTree::addDeviceItem(const DeviceTreeDevice &device, int position)
{
    TreeNodeData node;
    node.nodeType = TreeNodeData::Device;
    node.name = device.name;
    node.groupId = device.myGroup;
    node.deviceId = device.deviceId;
    // Exactly one video input gives the single device icon; none or several give the other one.
    const QIcon &icon = m_icons.value(device.videoInNum == 1 ? QStringLiteral(":/deviceTree/device")
                                                             : QStringLiteral(":/deviceTree/device_dvr"));
    QTreeWidgetItem *item = makeItem(TreeNodeData::Device, node, device.name, icon);
    placeTopLevel(item, position);
    m_topById.insert(device.deviceId, item);
    const bool anyShown = (device.videoInNum > 0 && showsChildType(m_treeType, TreeNodeData::VideoChannel))
        || (device.videoOutNum > 0 && showsChildType(m_treeType, TreeNodeData::VideoOutput))
        || (device.alarmInNum > 0 && showsChildType(m_treeType, TreeNodeData::AlarmInput));
    if (!anyShown)
        return;
    // The record waits here until buildChildren needs it. As the row has no children yet, the
    // expander has to be forced on, or the user could not open the row and so have the nodes made.
    m_unbuiltDevices.insert(device.deviceId, device);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void DeviceTree::addGroupItem(const DeviceTreeGroup &group, int position)
{
    TreeNodeData node;
    node.nodeType = TreeNodeData::Group;
    node.name = group.name;
    node.groupId = group.groupId;
    QTreeWidgetItem *item = new GroupItem(group.name, font());
    initItem(item, node, m_icons.value(QStringLiteral(":/deviceTree/group")));
    placeTopLevel(item, position);
    m_topById.insert(group.groupId, item);
    bool anyShown = false;
    // The channels are keyed by device id, and the scan stops after the first device that has a
    // channel of a type this tree shows.
    for (auto it = group.channels.constBegin(); it != group.channels.constEnd() && !anyShown; ++it)
        for (const DeviceTreeChannel &entry : it.value())
            anyShown = anyShown || showsChildType(m_treeType, entry.style);
    if (!anyShown)
        return;
    m_unbuiltGroups.insert(group.groupId, group);
    // The device index was built without this group, so it is marked stale and
    // buildChildrenOfDevice makes it anew at its next use.
    m_unbuiltIndexValid = false;
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Gives the id under which the row is filed in m_topById and in the waiting map of the current
// tree type.
int DeviceTree::topId(const QTreeWidgetItem *top) const
{
    const TreeNodeData n = DeviceTreeChecks::nodeOf(top);
    return isDeviceTree() ? n.deviceId : n.groupId;
}

// Works from the waiting record and makes no items, so filterByText can search the names cheaply.
// An id that is not waiting, because its nodes are made or it has none, gives an empty list.
QList<TreeNodeData> DeviceTree::unbuiltChildren(int id) const
{
    QList<TreeNodeData> out;
    if (isDeviceTree()) {
        const auto found = m_unbuiltDevices.constFind(id);
        if (found == m_unbuiltDevices.constEnd())
            return out;
        const DeviceTreeDevice &device = found.value();
        // Device channels have no names of their own, so they are named from the device and
        // numbered from 1. In tree type 1 a device "Gate" with two video inputs and one alarm
        // input gives "Gate-1", "Gate-2" and "Gate-alarm1".
        auto add = [&](int type, int count, const QString &infix) {
            if (!showsChildType(m_treeType, type))
                return;
            for (int n = 1; n <= count; ++n) {
                TreeNodeData child;
                child.nodeType = type;
                child.name = device.name + infix + QString::number(n);
                child.groupId = device.myGroup;
                child.deviceId = device.deviceId;
                child.channel = n;
                out.append(child);
            }
        };
        add(TreeNodeData::VideoChannel, device.videoInNum, QStringLiteral("-"));
        add(TreeNodeData::VideoOutput, device.videoOutNum, QStringLiteral("-"));
        add(TreeNodeData::AlarmInput, device.alarmInNum, QStringLiteral("-alarm"));
        return out;
    }
    const auto found = m_unbuiltGroups.constFind(id);
    if (found == m_unbuiltGroups.constEnd())
        return out;
    const DeviceTreeGroup &group = found.value();
    for (auto it = group.channels.constBegin(); it != group.channels.constEnd(); ++it) {
        for (const DeviceTreeChannel &entry : it.value()) {
            if (!showsChildType(m_treeType, entry.style))
                continue;
            TreeNodeData child;
            child.nodeType = entry.style;
            child.name = entry.name;
            child.groupId = group.groupId;
            child.deviceId = it.key();
            child.channel = entry.waynum;
            out.append(child);
        }
    }
    return out;
}

// The icon state of a group's channel node made now, from the directory as
// it is, as the state notices since the login would have left it: talk-back,
// playing and recording show on video inputs only, and playing in the groups
// the live view names (without an answer from the live view the back end's
// state stands).
int DeviceTree::lateChannelState(const TreeNodeData &node)
{
    DeviceTreeDevice device;
    // A device the directory does not know counts as offline, just like one whose loginState is
    // not 1.
    if (!m_source->device(node.deviceId, &device) || device.loginState != 1)
        return CHANNEL_STATE_OFFLINE;
    if (node.nodeType != TreeNodeData::VideoChannel)
        return CHANNEL_STATE_ONLINE;
    const int state = m_source->channelState(node.deviceId, node.channel);
    if (state != CHANNEL_STATE_PLAY)
        return state;
    QMap<int, E_CHANNEL_STATE> playStates;
    // The map is read straight after the emit, so the receiver has to fill it during the call,
    // over a direct connection. If it answers with group 3 playing, the node in group 3 gets the
    // play icon and the same channel in group 4 gets the online one.
    emit signalGetPlayState(node.deviceId, node.channel, playStates);
    return playStates.isEmpty() ? state : playStates.value(node.groupId, CHANNEL_STATE_ONLINE);
}

// Accepts null and channel nodes and answers false for them, so buildChildren can be handed the
// result of a failed lookup or whatever item was expanded.
bool DeviceTree::hasUnbuiltChildren(const QTreeWidgetItem *top) const
{
    if (!top || top->parent())
        return false;
    const int id = topId(top);
    return isDeviceTree() ? m_unbuiltDevices.contains(id) : m_unbuiltGroups.contains(id);
}

void DeviceTree::buildChildren(QTreeWidgetItem *top)
{
    if (!hasUnbuiltChildren(top))
        return;
    const int id = topId(top);
    const QList<TreeNodeData> nodes = unbuiltChildren(id);
    const bool deviceTree = isDeviceTree();
    // In a device tree one state serves all the channels: online if loginState is 1 in the stored
    // record, otherwise offline. It has to be read before the record is removed below.
    const int deviceState = deviceTree && m_unbuiltDevices.value(id).loginState == 1 ? CHANNEL_STATE_ONLINE
                                                                                     : CHANNEL_STATE_OFFLINE;
    // The record goes before the nodes are made, so a nested call for the same row, for instance
    // from a receiver of signalGetPlayState, finds nothing waiting and cannot make the nodes
    // twice.
    if (deviceTree)
        m_unbuiltDevices.remove(id);
    else
        m_unbuiltGroups.remove(id);
    // A checked item only ever stands over made nodes; an unchecked one
    // passes its state on.
    const Qt::CheckState checks = m_checkable ? top->checkState(0) : Qt::Unchecked;
    QList<QTreeWidgetItem *> made;
    made.reserve(nodes.size());
    for (const TreeNodeData &node : nodes) {
        const int state = deviceTree ? deviceState : lateChannelState(node);
        QTreeWidgetItem *child = makeItem(node.nodeType, node, node.name, stateIcon(node.nodeType, state));
        if (m_checkable && checks == Qt::Checked)
            child->setCheckState(0, Qt::Checked);
        made.append(child);
        // State changes are shown in group trees only, so device trees do not fill this index.
        if (!deviceTree)
            m_channelsByDevice.insert(node.deviceId, child);
    }
    // Undoes the forced expander: from here on the row shows one only while it has children.
    top->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // The nodes are collected first and added together, so the view hears of one insertion instead
    // of one for each channel.
    top->addChildren(made);
    // Only an item in a tree can be hidden.
    for (QTreeWidgetItem *child : qAsConst(made))
        if (!m_filterText.isEmpty() && !child->text(0).contains(m_filterText, Qt::CaseInsensitive))
            child->setHidden(true);
}

void DeviceTree::buildChildrenOfDevice(int deviceId)
{
    if (isDeviceTree()) {
        buildChildren(m_topById.value(deviceId));
        return;
    }
    if (m_unbuiltGroups.isEmpty())
        return;
    // Turns the groups' channel maps round, from group to devices into device to groups: a waiting
    // group 7 with channels of devices 3 and 5 adds the entries 3 to 7 and 5 to 7. Later lookups
    // then need not search each group.
    if (!m_unbuiltIndexValid) {
        m_unbuiltGroupsByDevice.clear();
        for (auto g = m_unbuiltGroups.constBegin(); g != m_unbuiltGroups.constEnd(); ++g)
            for (auto d = g.value().channels.constBegin(); d != g.value().channels.constEnd(); ++d)
                m_unbuiltGroupsByDevice.insert(d.key(), g.key());
        m_unbuiltIndexValid = true;
    }
    // Ids of groups made since stay in the index; building them again does nothing.
    const QList<int> groups = m_unbuiltGroupsByDevice.values(deviceId);
    // A group removed since the index was made is no longer in m_topById; the lookup gives null,
    // which buildChildren ignores.
    for (int groupId : groups)
        buildChildren(m_topById.value(groupId));
}

void DeviceTree::buildAllChildren()
{
    for (int t = 0; t < topLevelItemCount(); ++t)
        buildChildren(topLevelItem(t));
}

void DeviceTree::onItemExpanded(QTreeWidgetItem *item)
{
    buildChildren(item);
}

// Returns the row the item stood in, so that its replacement can take the same place, or -1 for
// null or an item that is not at top level.
int DeviceTree::removeTopLevel(QTreeWidgetItem *item)
{
    const int i = item ? indexOfTopLevelItem(item) : -1;
    if (i < 0)
        return -1;
    // Ticks are withdrawn as if the user had cleared the box, so synchronised copies of the
    // channels are unticked and listeners get the new list. The state is set first because
    // onItemClicked returns early on a partly checked item, and it must happen while the row is
    // still in the tree.
    if (m_checkable && item->checkState(0) != Qt::Unchecked) {
        item->setCheckState(0, Qt::Unchecked);
        onItemClicked(item, 0);
    }
    for (int c = 0; c < item->childCount(); ++c) {
        QTreeWidgetItem *child = item->child(c);
        // Entries are dropped while the children still exist; otherwise the next state change
        // would set an icon on a deleted item. In a device tree there is nothing to drop.
        m_channelsByDevice.remove(DeviceTreeChecks::nodeOf(child).deviceId, child);
    }
    delete takeTopLevelItem(i);
    return i;
}

int DeviceTree::removeDeviceItem(int deviceId)
{
    // take() removes the pointer from the index before the item is deleted, and gives null for an
    // unknown id, which comes back as -1.
    const int index = removeTopLevel(m_topById.take(deviceId));
    m_unbuiltDevices.remove(deviceId);
    return index;
}

int DeviceTree::removeGroupItem(int groupId)
{
    const int index = removeTopLevel(m_topById.take(groupId));
    m_unbuiltGroups.remove(groupId);
    return index;
}

// Prefers the row at index, then the one above it, then the first. With the last of three rows
// gone, index 2 is empty and row 1 is chosen; an index of -1 leads to the first row. An empty tree
// reports emptyRecord, so listeners drop the old selection.
void DeviceTree::selectAfterChange(int index, const TreeNodeData &emptyRecord)
{
    QTreeWidgetItem *item = topLevelItem(index);
    if (!item)
        item = topLevelItem(index - 1);
    if (!item)
        item = topLevelItem(0);
    if (item) {
        setCurrentItem(item);
        emit signalItemSeleted(DeviceTreeChecks::nodeOf(item));
    } else {
        emit signalItemSeleted(emptyRecord);
    }
}

void DeviceTree::slotDeviceChange(int nDev, int nMode)
{
    if (!isDeviceTree())
        return;
    // A change is handled by replacing the whole row: the new one starts closed, with its channel
    // nodes waiting to be made from the new record. A device the directory no longer has is just
    // removed, and one not shown before is added at the end.
    const int index = removeDeviceItem(nDev);
    DeviceTreeDevice device;
    if (m_source->device(nDev, &device))
        addDeviceItem(device, index);
    // Mode 2 alone moves the selection here, whereas slotGroupChange does so for each mode.
    if (nMode == 2) {
        TreeNodeData empty;
        empty.nodeType = TreeNodeData::Device;
        selectAfterChange(index, empty);
    }
}

void DeviceTree::slotGroupChange(int nGroup, int nMode)
{
    Q_UNUSED(nMode)
    if (m_treeType < 0 || isDeviceTree())
        return;
    // Same replacement as for devices: the new row takes the old place, or the end if the group
    // had no row.
    const int index = removeGroupItem(nGroup);
    DeviceTreeGroup group;
    if (m_source->group(nGroup, &group))
        addGroupItem(group, index);
    selectAfterChange(index, TreeNodeData());
}

void DeviceTree::slotChannelStateChange(int nDev, int nWay, int nState)
{
    if (m_treeType < 0 || isDeviceTree())
        return;
    QMap<int, E_CHANNEL_STATE> playStates;
    // Asked once for all groups, ahead of the loop and before the model's signals are blocked.
    if (nWay > 0 && nState == CHANNEL_STATE_PLAY)
        emit signalGetPlayState(nDev, nWay, playStates);

    // Nodes not made yet are not in this index and need no update, since lateChannelState works
    // out their state when they are made.
    const QList<QTreeWidgetItem *> channels = m_channelsByDevice.values(nDev);
    {
        // An icon keeps its row's size, so the view is repainted once below
        // instead of hearing of each node, which it looks up row by row.
        const QSignalBlocker quiet(model());
        for (QTreeWidgetItem *child : channels) {
            // A node's type is its node type: a whole device needs no record.
            if (nWay == -1) {
                child->setIcon(0, stateIcon(child->type(), nState));
                continue;
            }
            const TreeNodeData n = DeviceTreeChecks::nodeOf(child);
            if (n.channel != nWay)
                continue;
            // An alarm input can carry the same device and channel number as a video input, so the
            // type is tested to leave its icon alone.
            if (nState == CHANNEL_STATE_TALK || nState == CHANNEL_STATE_RECORD) {
                if (n.nodeType == TreeNodeData::VideoChannel)
                    child->setIcon(0, stateIcon(n.nodeType, nState));
            } else if (nState == CHANNEL_STATE_PLAY) {
                // Groups missing from the answer fall back to online, so a channel playing in one
                // group does not look as if it played in the others.
                if (n.nodeType == TreeNodeData::VideoChannel)
                    child->setIcon(0, stateIcon(n.nodeType, playStates.value(n.groupId, CHANNEL_STATE_ONLINE)));
            } else {
                child->setIcon(0, stateIcon(n.nodeType, nState));
            }
        }
    }
    if (!channels.isEmpty())
        viewport()->update();
}

void DeviceTree::dropPendingDrag()
{
    // Only a drag that never ran is ours to delete; Qt disposes of run ones.
    if (m_pendingDrag)
        delete m_pendingDrag.data();
    m_pendingDrag.clear();
}

const QMimeData *DeviceTree::pendingDragData() const
{
    return m_pendingDrag ? m_pendingDrag->mimeData() : nullptr;
}

// The button is recorded and the old drag dropped before the base class runs, because its handler
// emits itemPressed and onItemPressed then reads the button and prepares a new drag. 1 stands for
// left and 2 for right; other buttons leave the value as it was. A press on empty space leaves no
// drag pending.
void DeviceTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        m_lastButton = 2;
    else if (event->button() == Qt::LeftButton)
        m_lastButton = 1;
    dropPendingDrag();
    QTreeWidget::mousePressEvent(event);
}

void DeviceTree::mouseMoveEvent(QMouseEvent *event)
{
    // Moves are not passed on to the base class, so its own drag and drag-selection handling does
    // not run.
    if (!m_pendingDrag || !(event->buttons() & Qt::LeftButton))
        return;
    QPointer<QDrag> drag = m_pendingDrag;
    // Given up before exec(), which runs until the drop and after which Qt disposes of the drag.
    // If the member still pointed to it, a press or the destructor during that time would delete a
    // running drag.
    m_pendingDrag.clear();
    drag->exec(Qt::MoveAction);
}

void DeviceTree::onItemPressed(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    const TreeNodeData node = DeviceTreeChecks::nodeOf(item);
    if (m_dragEnabled && m_lastButton == 1) {
        dropPendingDrag();
        // A press only prepares the drag; the first move with the left button held starts it.
        // makeMimeData can give null, and then the row is still selected but cannot be dragged.
        // The QDrag takes ownership of the data.
        if (QMimeData *data = DragText::makeMimeData(node, item->text(0))) {
            auto *drag = new QDrag(this);
            drag->setMimeData(data);
            drag->setPixmap(WidgetStyles::dragPixmap(item->icon(0), item->text(0)));
            m_pendingDrag = drag;
        } else {
            qDebug() << "DeviceTree: node cannot be dragged, ids out of range" << node.groupId << node.deviceId
                     << node.channel;
        }
    }
    // Runs for any button, so a right press also selects the row that a context menu is then asked
    // for.
    setCurrentItem(item);
    emit signalItemSeleted(node);
}

void DeviceTree::onItemClicked(QTreeWidgetItem *item, int column)
{
    // A partly checked parent has no single state to hand down, so it is left alone. A click on
    // the text arrives here too, without a toggle; the state is then applied again and the list
    // sent once more.
    if (column != 0 || !m_checkable || !item || !(item->flags() & Qt::ItemIsUserCheckable)
        || item->checkState(0) == Qt::PartiallyChecked)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    const TreeNodeData node = DeviceTreeChecks::nodeOf(item);
    if (node.nodeType != TreeNodeData::Group && node.nodeType != TreeNodeData::Device) {
        DeviceTreeChecks::updateParentCheckState(item->parent());
        if (m_syncChecks)
            setChannelChecked(node.deviceId, node.channel, node.nodeType, checked);
    } else {
        // The children have to exist before the state can be passed down; without them a tick on
        // an unopened row would report no channels.
        buildChildren(item);
        for (int c = 0; c < item->childCount(); ++c) {
            QTreeWidgetItem *child = item->child(c);
            child->setCheckState(0, item->checkState(0));
            if (m_syncChecks) {
                const TreeNodeData n = DeviceTreeChecks::nodeOf(child);
                // A channel of no device would tick the whole tree.
                if (n.deviceId > 0)
                    setChannelChecked(n.deviceId, n.channel, n.nodeType, checked);
            }
        }
    }
    // Sent once, after parents, children and synchronised copies are settled, with the complete
    // list and not just the change.
    emit signalItemChecked(DeviceTreeChecks::checkedNodes(this));
}

TreeNodeData DeviceTree::currentNodeData() const
{
    return DeviceTreeChecks::nodeOf(currentItem());
}

// Rows are hidden here but not shown again, so showAllItems has to come before a new search if
// rows hidden by the last one may match. Case is ignored, and an empty text matches everything.
void DeviceTree::filterByText(const QString &text)
{
    // Stored first because buildChildren, called below, hides the nodes it makes by this text. A
    // row handled that way needs no second pass over its children.
    m_filterText = text;
    for (int t = 0; t < topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = topLevelItem(t);
        // Nodes not made yet are made only where one of them matches; the
        // others are hidden as they are made.
        if (hasUnbuiltChildren(top)) {
            bool anyMatch = false;
            for (const TreeNodeData &n : unbuiltChildren(topId(top)))
                if (n.name.contains(text, Qt::CaseInsensitive)) {
                    anyMatch = true;
                    break;
                }
            if (anyMatch)
                buildChildren(top);
            else if (!top->text(0).contains(text, Qt::CaseInsensitive))
                top->setHidden(true);
            continue;
        }
        bool anyChild = false;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            const bool match = child->text(0).contains(text, Qt::CaseInsensitive);
            if (match)
                anyChild = true;
            else
                child->setHidden(true);
        }
        // A row stays if it or one of its channels matches. With "door", a group "Door" holding
        // only "Gate-1" stays visible while its channel is hidden.
        if (!anyChild && !top->text(0).contains(text, Qt::CaseInsensitive))
            top->setHidden(true);
    }
}

void DeviceTree::showAllItems()
{
    // Cleared so that nodes made from now on are not hidden by the search that has ended.
    m_filterText.clear();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setHidden(false);
}

void DeviceTree::setChannelChecked(int deviceId, int channel, int nodeType, bool checked)
{
    // A tick reaches nodes not made yet once they are: made ones are ticked
    // here, and unticking all leaves the others as they will be made.
    if (deviceId > 0)
        buildChildrenOfDevice(deviceId);
    else if (checked)
        buildAllChildren();
    DeviceTreeChecks::setChannelChecked(this, deviceId, channel, nodeType, checked);
}

// Searches only the first top-level row with this groupId and makes its nodes if needed. Without a
// match the selection stays as it was, and signalItemSeleted is not sent in either case.
void DeviceTree::setCurrentChannel(int groupId, int deviceId, int channel, int nodeType)
{
    for (int t = 0; t < topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = topLevelItem(t);
        if (DeviceTreeChecks::nodeOf(top).groupId != groupId)
            continue;
        buildChildren(top);
        for (int c = 0; c < top->childCount(); ++c) {
            const TreeNodeData n = DeviceTreeChecks::nodeOf(top->child(c));
            if (n.deviceId == deviceId && n.channel == channel && n.nodeType == nodeType) {
                setCurrentItem(top->child(c));
                return;
            }
        }
        return;
    }
}

void DeviceTree::onCustomContextMenuRequested(QPoint pos)
{
    // A request over empty space sends nothing.
    if (QTreeWidgetItem *item = itemAt(pos))
        emit signalContextMenuReq(DeviceTreeChecks::nodeOf(item));
}

void DeviceTree::onItemDoubleClicked(QTreeWidgetItem *item, int)
{
    // itemDoubleClicked does not tell the button, so the one recorded by the preceding press
    // decides, and a double click with the right button is ignored.
    if (m_lastButton == 2 || !item)
        return;
    emit signalLeftDoubleClick(DeviceTreeChecks::nodeOf(item));
}
