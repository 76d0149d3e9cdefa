#pragma once

#include "DeviceTreeChecks.h"
#include "E_CHANNEL_STATE.h"
#include "DeviceTreeRecords.h"
#include "TreeNodeData.h"

#include <QHash>
#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QTreeWidget>

class DeviceDirectorySource;
class QDrag;
class QMimeData;

// Tree of devices or groups with their channels, state icons, optional check
// boxes and "Drag-text" drags. It reads the device directory and follows its
// change signals; it stays empty until setTreeType.
//
// A device's or group's channel nodes are made when they are first needed
// (opened, searched, checked, looked up), not when the tree is filled: a site
// of thousands of devices would otherwise build every node of every tree at
// login. A node made late shows the channel states as they are then.
class DeviceTree : public QTreeWidget
{
    Q_OBJECT

public:
    // Tree types: 0 groups only; 1 devices with video inputs and alarm
    // inputs; 2 devices with video outputs; 3 groups with video inputs;
    // 4 groups with alarm inputs; 5 groups with video and alarm inputs.
    explicit DeviceTree(QWidget *parent = nullptr);
    ~DeviceTree() override;

    void setTreeType(int type);
    int treeType() const { return m_treeType; }
    bool isDeviceTree() const { return m_treeType == 1 || m_treeType == 2; }
    void setCheckOptions(bool checkable, bool syncChecks);
    void setDragEnabled(bool enabled) { m_dragEnabled = enabled; }
    bool isDragEnabled() const { return m_dragEnabled; }

    // Empties the list and fills it with the checked channels; works with any
    // record holding myGroup, name, myDevice, waynum and style.
    template <class Record>
    void getCheckedChannels(QList<Record> &list, bool skipDuplicates) const
    {
        list.clear();
        for (const DeviceTreeChannel &c : DeviceTreeChecks::checkedChannels(this, skipDuplicates)) {
            Record r;
            r.myGroup = c.myGroup;
            r.name = c.name;
            r.myDevice = c.myDevice;
            r.waynum = c.waynum;
            r.style = c.style;
            list.append(r);
        }
    }

    TreeNodeData currentNodeData() const;
    void filterByText(const QString &text);
    void showAllItems();
    void setChannelChecked(int deviceId, int channel, int nodeType, bool checked);
    void setCurrentChannel(int groupId, int deviceId, int channel, int nodeType);

    // Makes the channel nodes of a top-level item if they are not made yet;
    // code that walks the nodes itself calls it before reading children.
    void buildChildren(QTreeWidgetItem *top);
    // Whether the top-level item still waits for its channel nodes.
    bool hasUnbuiltChildren(const QTreeWidgetItem *top) const;

    // Whether a node type appears as a child in a tree type.
    static bool showsChildType(int treeType, int nodeType);
    // Resource of the state icon for a node type and a channel state.
    static QString stateIconName(int nodeType, int state);
    // The drag prepared by the last left press (null when none).
    const QMimeData *pendingDragData() const;

signals:
    void signalItemSeleted(TreeNodeData stData);
    void signalItemChecked(QList<TreeNodeData> listData);
    void signalContextMenuReq(TreeNodeData stData);
    void signalLeftDoubleClick(TreeNodeData stData);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onItemClicked(QTreeWidgetItem *item, int column);
    void onItemPressed(QTreeWidgetItem *item, int column);
    void onCustomContextMenuRequested(QPoint pos);
    void slotDeviceRefresh();
    void slotGroupRefresh();
    void slotDeviceChange(int nDev, int nMode);
    void slotGroupChange(int nGroup, int nMode);
    void slotChannelStateChange(int nDev, int nWay, int nState);
    void onItemExpanded(QTreeWidgetItem *item);

private:
    void addDeviceItem(const DeviceTreeDevice &device, int position);
    void addGroupItem(const DeviceTreeGroup &group, int position);
    int topId(const QTreeWidgetItem *top) const;
    // The channel nodes a not yet built top-level item will get, in order.
    QList<TreeNodeData> unbuiltChildren(int id) const;
    int lateChannelState(const TreeNodeData &node);
    void buildChildrenOfDevice(int deviceId);
    void buildAllChildren();
    QTreeWidgetItem *makeItem(int type, const TreeNodeData &node, const QString &text, const QIcon &icon);
    void initItem(QTreeWidgetItem *item, const TreeNodeData &node, const QIcon &icon);
    void placeTopLevel(QTreeWidgetItem *item, int position);
    void clearNodes();
    int removeDeviceItem(int deviceId);
    int removeGroupItem(int groupId);
    int removeTopLevel(QTreeWidgetItem *item);
    void selectAfterChange(int index, const TreeNodeData &emptyRecord);
    QIcon stateIcon(int nodeType, int state) const;
    void dropPendingDrag();

    bool m_expandedOnce = false;
    int m_treeType = -1;
    bool m_checkable = false;
    bool m_syncChecks = false;
    bool m_dragEnabled = false;
    QPointer<QDrag> m_pendingDrag;
    int m_lastButton = 0;
    QMap<QString, QIcon> m_icons;
    DeviceDirectorySource *m_source = nullptr;
    // The nodes by id, so an announcement of one device or group touches its
    // own nodes only: top-level nodes by device or group id, and in a group
    // tree the channel nodes of each device.
    QHash<int, QTreeWidgetItem *> m_topById;
    QMultiHash<int, QTreeWidgetItem *> m_channelsByDevice;
    // Top-level items whose channel nodes are not made yet, by id, with the
    // record they are made from; and, made when first asked, the groups
    // among them that hold each device.
    QHash<int, DeviceTreeDevice> m_unbuiltDevices;
    QHash<int, DeviceTreeGroup> m_unbuiltGroups;
    QMultiHash<int, int> m_unbuiltGroupsByDevice;
    bool m_unbuiltIndexValid = false;
    // The text of the search shown, applied to nodes made while it is.
    QString m_filterText;
};
