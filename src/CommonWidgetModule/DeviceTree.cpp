#include "DeviceTree.h"

#include "DeviceDirectorySource.h"
#include "DragText.h"
#include "VmsResources.h"
#include "WidgetStyles.h"

#include <QDebug>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

namespace {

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

} // namespace

DeviceTree::DeviceTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_source(DeviceDirectorySource::instance())
{
    initResources();
    TreeNodeData::registerMetaTypes();
    for (const char *name : kIconNames)
        m_icons.insert(QString::fromLatin1(name), QIcon(QString::fromLatin1(name)));

    setColumnCount(3);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setHeaderHidden(true);
    setRootIsDecorated(true);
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
    connect(m_source, &DeviceDirectorySource::signalDeviceChange, this, &DeviceTree::slotDeviceChange);
    connect(m_source, &DeviceDirectorySource::signalGroupChange, this, &DeviceTree::slotGroupChange);
    connect(m_source, &DeviceDirectorySource::signalChannelStateChange, this, &DeviceTree::slotChannelStateChange);
}

DeviceTree::~DeviceTree()
{
    dropPendingDrag();
}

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
    slotDeviceRefresh();
    slotGroupRefresh();
    if (!m_expandedOnce && topLevelItemCount() > 0) {
        expandItem(topLevelItem(0));
        m_expandedOnce = true;
    }
}

void DeviceTree::setCheckOptions(bool checkable, bool syncChecks)
{
    m_checkable = checkable;
    m_syncChecks = syncChecks;
}

QTreeWidgetItem *DeviceTree::makeItem(int type, const TreeNodeData &node, const QString &text, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem(type);
    item->setText(0, text);
    item->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    item->setToolTip(0, node.name);
    item->setIcon(0, icon);
    item->setData(0, Qt::UserRole, QVariant::fromValue(node));
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_checkable)
        flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    if (m_checkable)
        item->setCheckState(0, Qt::Unchecked);
    return item;
}

void DeviceTree::placeTopLevel(QTreeWidgetItem *item, int position)
{
    if (position < 0 || position > topLevelItemCount())
        addTopLevelItem(item);
    else
        insertTopLevelItem(position, item);
}

void DeviceTree::clearNodes()
{
    m_topById.clear();
    m_channelsByDevice.clear();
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
    const QIcon &icon = m_icons.value(device.videoInNum == 1 ? QStringLiteral(":/deviceTree/device")
                                                             : QStringLiteral(":/deviceTree/device_dvr"));
    QTreeWidgetItem *item = makeItem(TreeNodeData::Device, node, device.name, icon);

    const int state = device.loginState == 1 ? CHANNEL_STATE_ONLINE : CHANNEL_STATE_OFFLINE;
    auto addChildren = [&](int type, int count, const QString &infix) {
        for (int n = 1; n <= count; ++n) {
            TreeNodeData child;
            child.nodeType = type;
            child.name = device.name + infix + QString::number(n);
            child.groupId = device.myGroup;
            child.deviceId = device.deviceId;
            child.channel = n;
            addChannelItem(item, child, state);
        }
    };
    addChildren(TreeNodeData::VideoChannel, device.videoInNum, QStringLiteral("-"));
    addChildren(TreeNodeData::VideoOutput, device.videoOutNum, QStringLiteral("-"));
    addChildren(TreeNodeData::AlarmInput, device.alarmInNum, QStringLiteral("-alarm"));
    placeTopLevel(item, position);
    m_topById.insert(device.deviceId, item);
}

void DeviceTree::addGroupItem(const DeviceTreeGroup &group, int position)
{
    TreeNodeData node;
    node.nodeType = TreeNodeData::Group;
    node.name = group.name;
    node.groupId = group.groupId;
    const QString shown = fontMetrics().elidedText(group.name, Qt::ElideRight, 114);
    QTreeWidgetItem *item = makeItem(TreeNodeData::Group, node, shown, m_icons.value(QStringLiteral(":/deviceTree/group")));

    for (auto it = group.channels.constBegin(); it != group.channels.constEnd(); ++it) {
        DeviceTreeDevice device;
        const bool online = m_source->device(it.key(), &device) && device.loginState == 1;
        for (const DeviceTreeChannel &entry : it.value()) {
            TreeNodeData child;
            child.nodeType = entry.style;
            child.name = entry.name;
            child.groupId = group.groupId;
            child.deviceId = it.key();
            child.channel = entry.waynum;
            // Asking the back end only for channels the tree will show.
            if (!showsChildType(m_treeType, child.nodeType))
                continue;
            const int state = online ? m_source->channelState(it.key(), entry.waynum) : CHANNEL_STATE_OFFLINE;
            addChannelItem(item, child, state);
            m_channelsByDevice.insert(child.deviceId, item->child(item->childCount() - 1));
        }
    }
    placeTopLevel(item, position);
    m_topById.insert(group.groupId, item);
}

void DeviceTree::addChannelItem(QTreeWidgetItem *parent, const TreeNodeData &node, int state)
{
    if (!parent || !showsChildType(m_treeType, node.nodeType))
        return;
    parent->addChild(makeItem(node.nodeType, node, node.name, stateIcon(node.nodeType, state)));
}

int DeviceTree::removeTopLevel(QTreeWidgetItem *item)
{
    const int i = item ? indexOfTopLevelItem(item) : -1;
    if (i < 0)
        return -1;
    if (m_checkable && item->checkState(0) != Qt::Unchecked) {
        item->setCheckState(0, Qt::Unchecked);
        onItemClicked(item, 0);
    }
    for (int c = 0; c < item->childCount(); ++c) {
        QTreeWidgetItem *child = item->child(c);
        m_channelsByDevice.remove(DeviceTreeChecks::nodeOf(child).deviceId, child);
    }
    delete takeTopLevelItem(i);
    return i;
}

int DeviceTree::removeDeviceItem(int deviceId)
{
    return removeTopLevel(m_topById.take(deviceId));
}

int DeviceTree::removeGroupItem(int groupId)
{
    return removeTopLevel(m_topById.take(groupId));
}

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
    const int index = removeDeviceItem(nDev);
    DeviceTreeDevice device;
    if (m_source->device(nDev, &device))
        addDeviceItem(device, index);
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
    if (nWay > 0 && nState == CHANNEL_STATE_PLAY)
        emit signalGetPlayState(nDev, nWay, playStates);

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
            if (nState == CHANNEL_STATE_TALK || nState == CHANNEL_STATE_RECORD) {
                if (n.nodeType == TreeNodeData::VideoChannel)
                    child->setIcon(0, stateIcon(n.nodeType, nState));
            } else if (nState == CHANNEL_STATE_PLAY) {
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
    if (!m_pendingDrag || !(event->buttons() & Qt::LeftButton))
        return;
    QPointer<QDrag> drag = m_pendingDrag;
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
    setCurrentItem(item);
    emit signalItemSeleted(node);
}

void DeviceTree::onItemClicked(QTreeWidgetItem *item, int column)
{
    if (column != 0 || !m_checkable || !item || !(item->flags() & Qt::ItemIsUserCheckable)
        || item->checkState(0) == Qt::PartiallyChecked)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    const TreeNodeData node = DeviceTreeChecks::nodeOf(item);
    if (node.nodeType != TreeNodeData::Group && node.nodeType != TreeNodeData::Device) {
        DeviceTreeChecks::updateParentCheckState(item->parent());
        if (m_syncChecks)
            DeviceTreeChecks::setChannelChecked(this, node.deviceId, node.channel, node.nodeType, checked);
    } else {
        for (int c = 0; c < item->childCount(); ++c) {
            QTreeWidgetItem *child = item->child(c);
            child->setCheckState(0, item->checkState(0));
            if (m_syncChecks) {
                const TreeNodeData n = DeviceTreeChecks::nodeOf(child);
                // A channel of no device would tick the whole tree.
                if (n.deviceId > 0)
                    DeviceTreeChecks::setChannelChecked(this, n.deviceId, n.channel, n.nodeType, checked);
            }
        }
    }
    emit signalItemChecked(DeviceTreeChecks::checkedNodes(this));
}

TreeNodeData DeviceTree::currentNodeData() const
{
    return DeviceTreeChecks::nodeOf(currentItem());
}

void DeviceTree::filterByText(const QString &text)
{
    for (int t = 0; t < topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = topLevelItem(t);
        bool anyChild = false;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            const bool match = child->text(0).contains(text, Qt::CaseInsensitive);
            if (match)
                anyChild = true;
            else
                child->setHidden(true);
        }
        if (!anyChild && !top->text(0).contains(text, Qt::CaseInsensitive))
            top->setHidden(true);
    }
}

void DeviceTree::showAllItems()
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setHidden(false);
}

void DeviceTree::setChannelChecked(int deviceId, int channel, int nodeType, bool checked)
{
    DeviceTreeChecks::setChannelChecked(this, deviceId, channel, nodeType, checked);
}

void DeviceTree::setCurrentChannel(int groupId, int deviceId, int channel, int nodeType)
{
    for (int t = 0; t < topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = topLevelItem(t);
        if (DeviceTreeChecks::nodeOf(top).groupId != groupId)
            continue;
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
    if (QTreeWidgetItem *item = itemAt(pos))
        emit signalContextMenuReq(DeviceTreeChecks::nodeOf(item));
}

void DeviceTree::onItemDoubleClicked(QTreeWidgetItem *item, int)
{
    if (m_lastButton == 2 || !item)
        return;
    emit signalLeftDoubleClick(DeviceTreeChecks::nodeOf(item));
}
