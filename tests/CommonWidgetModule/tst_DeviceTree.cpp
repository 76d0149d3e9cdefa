// Device tree over a fake directory: building, updates, checks, drags.
#include "CSearchTree.h"
#include "DeviceTree.h"
#include "DragText.h"
#include "FakeSources.h"
#include "SearchButton.h"

#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Runs the device tree against a fake directory that init() puts in place before each test and
// cleanup() takes away after it. A test picks a tree type, changes the fake's data and then emits
// the directory's signal, which is what makes the tree take the change up. It reads back texts,
// check states, icons and emitted signals. Channel nodes are made when first needed, so a test
// opens a node or calls buildChildren() before it reads children, unless the tree has opened that
// node itself. Cam-1 stands in both Lobby and Gate, which the tests of copied checks and play
// states rest on.
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Brings the named picture to the size and format imageOf() uses, since two images of different
// size or format never compare equal here even when they look the same.
QImage picture(const char *name)
{
    return QIcon(QString::fromLatin1(name)).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Lists only the children made so far: a group that still has unmade channels gives an empty list.
QStringList texts(QTreeWidgetItem *parent)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

QStringList topTexts(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// The element type of the lists handed to getCheckedChannels(), which fills whatever channel type
// its caller uses. The tests read back myGroup, name and waynum.
struct GroupChannelLike
{
    int myGroup = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int style = 1;
};

// Every node in tree order as text, check state and visibility, and the
// pictures of the channel nodes' icons; unmade nodes are made first.
QStringList nodesOf(DeviceTree &tree, QList<QImage> *icons)
{
    QStringList out;
    for (int t = 0; t < tree.topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = tree.topLevelItem(t);
        // Without this a group never opened would add only its own line, and two trees could not
        // be compared node by node.
        tree.buildChildren(top);
        // Index -1 stands for the top item itself, so each group comes just before its channels.
        for (int c = -1; c < top->childCount(); ++c) {
            QTreeWidgetItem *item = c < 0 ? top : top->child(c);
            out << QStringLiteral("%1 %2 %3").arg(item->text(0)).arg(item->checkState(0)).arg(item->isHidden());
            if (c >= 0)
                icons->append(imageOf(item->icon(0)));
        }
    }
    return out;
}

// Opens the nodes as the operator would, so the tree makes the channel nodes in answer to the
// opening.
void openAll(DeviceTree &tree)
{
    for (int t = 0; t < tree.topLevelItemCount(); ++t)
        tree.expandItem(tree.topLevelItem(t));
}

// The live view plays Cam-1 in Gate only.
void answerPlayInGate(DeviceTree &tree)
{
    // The answer goes back through the map reference, so the slot has to run within the emit. The
    // key is the group's id: 20 is Gate, and as Lobby's 10 is not entered, the same channel there
    // is not shown as playing.
    QObject::connect(&tree, &DeviceTree::signalGetPlayState, &tree, [](int dev, int way, QMap<int, E_CHANNEL_STATE> &map) {
        if (dev == 1 && way == 1)
            map.insert(20, CHANNEL_STATE_PLAY);
    });
}

} // namespace

// Each test keeps its trees as locals, so they are gone before cleanup() deletes the directory
// they listen to.
class tst_DeviceTree : public QObject
{
    Q_OBJECT

private:
    // Made by init() and deleted by cleanup(), so every test starts from the same data whatever
    // the one before it changed.
    FakeDirectory *dir = nullptr;

    // First in id order, with nothing to show: the groups after it stay unopened.
    void addEmptyFirstGroup() { dir->addGroup(5, QStringLiteral("Atrium"), {}); }

private slots:
    // Cam (1) has two channels and an alarm input, Door (2) one channel and, by its last argument
    // 0, is logged out, Wall (3) is a decoder with two outputs. Of the groups, Lobby (10) mixes
    // two devices and an alarm input, Gate (20) holds both channels of Cam.
    void init()
    {
        dir = new FakeDirectory;
        dir->addDevice(1, QStringLiteral("Cam"), 2, 0, 1);
        dir->addDevice(2, QStringLiteral("Door"), 1, 0, 0, 0);
        dir->addDevice(3, QStringLiteral("Wall"), 0, 2, 0);
        // Cam-1 and Cam-alarm1 have the same device and number, both 1; only the trailing 2, the
        // type of an alarm input, tells them apart.
        dir->addGroup(10, QStringLiteral("Lobby"),
                      {FakeDirectory::channel(1, 1, QStringLiteral("Cam-1")),
                       FakeDirectory::channel(2, 1, QStringLiteral("Door-1")),
                       FakeDirectory::channel(1, 1, QStringLiteral("Cam-alarm1"), 2)});
        dir->addGroup(20, QStringLiteral("Gate"), {FakeDirectory::channel(1, 1, QStringLiteral("Cam-1")),
                                                    FakeDirectory::channel(1, 2, QStringLiteral("Cam-2"))});
        DeviceDirectorySource::setInstance(dir);
    }

    void cleanup()
    {
        // The shared pointer is cleared before the delete, so it never points to a directory that
        // is gone.
        DeviceDirectorySource::setInstance(nullptr);
        delete dir;
        dir = nullptr;
    }

    void staysEmptyUntilTypeIsSet()
    {
        DeviceTree tree;
        // Group 10 and device 1 are both in the directory, so only the missing tree type can keep
        // the tree empty here.
        emit dir->signalGroupChange(10, 1);
        emit dir->signalDeviceChange(1, 1);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    // Type 1 puts channels and alarm inputs under the devices, type 2 the decoder outputs. A
    // device with nothing to show for the type stays in the tree without children.
    void deviceTreeShowsChildrenByType()
    {
        DeviceTree tree;
        tree.setTreeType(1);
        QCOMPARE(topTexts(&tree), QStringList({"Cam", "Door", "Wall"}));
        // Read without opening: the first device is opened along with the tree.
        QCOMPARE(texts(tree.topLevelItem(0)), QStringList({"Cam-1", "Cam-2", "Cam-alarm1"}));
        QCOMPARE(tree.topLevelItem(2)->childCount(), 0); // a decoder in tree type 1
        QVERIFY(tree.topLevelItem(0)->isExpanded());
        // The item's type tells the kind of node: 4 is a device, 2 an alarm input, and channels
        // have 1.
        QCOMPARE(tree.topLevelItem(0)->type(), 4);
        QCOMPARE(tree.topLevelItem(0)->child(2)->type(), 2);
        const TreeNodeData alarm = DeviceTreeChecks::nodeOf(tree.topLevelItem(0)->child(2));
        // The fields are type, name, group, device and number; the group is 0, as a device tree
        // has none.
        QCOMPARE(alarm, (TreeNodeData{2, QStringLiteral("Cam-alarm1"), 0, 1, 1}));

        tree.setTreeType(2);
        QCOMPARE(tree.topLevelItem(0)->childCount(), 0); // an encoder in tree type 2
        // Wall is not opened by the tree, so its outputs have to be asked for before they can be
        // read.
        tree.buildChildren(tree.topLevelItem(2));
        QCOMPARE(texts(tree.topLevelItem(2)), QStringList({"Wall-1", "Wall-2"}));
        QVERIFY(!tree.topLevelItem(0)->isExpanded()); // expanded only the first time
    }

    void deviceIconsFollowInputsAndLogin()
    {
        DeviceTree tree;
        tree.setTreeType(1);
        openAll(tree);
        QCOMPARE(imageOf(tree.topLevelItem(0)->icon(0)), picture(":/deviceTree/device_dvr"));
        // Door, with a single channel, has the plain device picture; Cam with two channels and
        // Wall with two outputs have the DVR one.
        QCOMPARE(imageOf(tree.topLevelItem(1)->icon(0)), picture(":/deviceTree/device"));
        QCOMPARE(imageOf(tree.topLevelItem(2)->icon(0)), picture(":/deviceTree/device_dvr"));
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));

        // The directory reports a login: the item is rebuilt at the same place.
        dir->devices[2].loginState = 1;
        // The item is replaced by the signal below, so this pointer is only compared afterwards,
        // never followed.
        QTreeWidgetItem *before = tree.topLevelItem(1);
        emit dir->signalDeviceChange(2, 1);
        QCOMPARE(topTexts(&tree), QStringList({"Cam", "Door", "Wall"}));
        QVERIFY(tree.topLevelItem(1) != before);
        // The new item starts without its channel nodes, whatever the old one had.
        tree.buildChildren(tree.topLevelItem(1));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/channel"));

        // Channel states are not shown in a device tree.
        emit dir->signalChannelStateChange(1, 1, CHANNEL_STATE_PLAY);
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel"));
    }

    // A selected row is marked across its whole width, the expander area too.
    void selectionCoversTheWholeRow()
    {
        DeviceTree tree;
        tree.setTreeType(3);
        tree.resize(220, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QTreeWidgetItem *group = tree.topLevelItem(0);
        // The row needs children to have an expander area at all; the first group is opened with
        // the tree, so its nodes are there.
        QVERIFY(group->childCount() > 0);
        // Taken before the selection, one pixel from the left edge and just under the row's top,
        // where the expander area lies.
        const QColor unmarked = tree.viewport()->grab().toImage().pixelColor(1, tree.visualItemRect(group).top() + 1);
        tree.setCurrentItem(group);
        const QRect row = tree.visualItemRect(group);
        const QImage shot = tree.viewport()->grab().toImage();
        const QColor expander = shot.pixelColor(1, row.top() + 1);
        const QColor text = shot.pixelColor(row.right() - 2, row.top() + 1);
        // Checked first, because with no marking painted at all the two ends of the row would
        // match as well.
        QVERIFY(text != unmarked);
        QCOMPARE(expander, text);
    }

    void sameTypeDoesNotRebuild()
    {
        DeviceTree tree;
        tree.setTreeType(3);
        QTreeWidgetItem *first = tree.topLevelItem(0);
        // Setting the type it already has keeps the very same items, so what the operator opened
        // or ticked is not lost.
        tree.setTreeType(3);
        QCOMPARE(tree.topLevelItem(0), first);
    }

    void newDeviceGoesLastUntilRebuilt()
    {
        DeviceTree tree;
        tree.setTreeType(1);
        // Device 2 leaves and comes back: it is appended, not put in id order.
        dir->devices.remove(2);
        // The directory changes first, then the signal tells of it: mode 2 for a device that left,
        // 1 for one that came or changed.
        emit dir->signalDeviceChange(2, 2);
        QCOMPARE(topTexts(&tree), QStringList({"Cam", "Wall"}));
        dir->addDevice(2, QStringLiteral("Door"), 1, 0, 0, 0);
        emit dir->signalDeviceChange(2, 1);
        QCOMPARE(topTexts(&tree), QStringList({"Cam", "Wall", "Door"}));
        // Setting type 1 again would do nothing, so the tree goes by way of type 3 to be built
        // anew in id order.
        tree.setTreeType(3);
        tree.setTreeType(1);
        QCOMPARE(topTexts(&tree), QStringList({"Cam", "Door", "Wall"}));
    }

    void deletingSelectsANeighbour()
    {
        DeviceTree tree;
        tree.setTreeType(1);
        // The tests below read the last signal, so it does not matter how many a removal sends on
        // the way.
        QSignalSpy selected(&tree, &DeviceTree::signalItemSeleted);
        dir->devices.remove(3);
        emit dir->signalDeviceChange(3, 2); // the last one: its left neighbour
        QCOMPARE(selected.last().at(0).value<TreeNodeData>().name, QStringLiteral("Door"));
        dir->devices.remove(1);
        emit dir->signalDeviceChange(1, 2); // the first one: the one taking its place
        QCOMPARE(selected.last().at(0).value<TreeNodeData>().name, QStringLiteral("Door"));
        dir->devices.remove(2);
        emit dir->signalDeviceChange(2, 2);
        QCOMPARE(tree.topLevelItemCount(), 0);
        // With no device left, an empty node of type 4 is reported, so a listener learns that the
        // selection is gone. A group tree reports a default node instead.
        QCOMPARE(selected.last().at(0).value<TreeNodeData>(), (TreeNodeData{4, QString(), 0, 0, 0}));
        // A change for a device the tree never had adds nothing and selects nothing.
        const int before = selected.count();
        emit dir->signalDeviceChange(99, 1);
        QCOMPARE(selected.count(), before);
    }

    // Type 0 shows the groups alone, 3 their channels, 4 their alarm inputs and 5 both.
    void groupTreeTypes()
    {
        DeviceTree tree;
        tree.setTreeType(0);
        QCOMPARE(dir->stateCalls, 0); // nothing shown, nothing asked
        QCOMPARE(topTexts(&tree), QStringList({"Lobby", "Gate"}));
        QCOMPARE(tree.topLevelItem(0)->childCount(), 0);
        tree.setTreeType(3);
        openAll(tree);
        QCOMPARE(texts(tree.topLevelItem(0)), QStringList({"Cam-1", "Door-1"}));
        tree.setTreeType(4);
        openAll(tree);
        QCOMPARE(texts(tree.topLevelItem(0)), QStringList({"Cam-alarm1"}));
        tree.setTreeType(5);
        openAll(tree);
        // The order is not that of the group's list, where Cam-alarm1 comes last: the nodes of
        // device 1 stand before those of device 2.
        QCOMPARE(texts(tree.topLevelItem(0)), QStringList({"Cam-1", "Cam-alarm1", "Door-1"}));
        const TreeNodeData door = DeviceTreeChecks::nodeOf(tree.topLevelItem(0)->child(2));
        QCOMPARE(door, (TreeNodeData{1, QStringLiteral("Door-1"), 10, 2, 1}));
        // Door is logged out: offline without asking the back end.
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(2)->icon(0)), picture(":/deviceTree/channel_offline"));
        // The types shown above have already asked for states, so the count starts again for the
        // one measured here.
        dir->stateCalls = 0;
        tree.setTreeType(3);
        openAll(tree);
        QCOMPARE(dir->stateCalls, 3); // Cam-1 twice and Cam-2, not Door-1
    }

    void groupNameIsElidedButKeptWhole()
    {
        dir->addGroup(30, QString(60, QLatin1Char('W')), {});
        DeviceTree tree;
        tree.setTreeType(3);
        QTreeWidgetItem *g = tree.topLevelItem(2);
        // Sixty wide letters are more than the row takes, so the shown text is cut. The tool tip
        // and the node data have to keep the full name, as a name read from the item's text would
        // be the cut one.
        QVERIFY(g->text(0) != QString(60, QLatin1Char('W')));
        QCOMPARE(g->toolTip(0), QString(60, QLatin1Char('W')));
        QCOMPARE(DeviceTreeChecks::nodeOf(g).name, QString(60, QLatin1Char('W')));
    }

    void addingAGroupSelectsTheFirst()
    {
        DeviceTree tree;
        tree.setTreeType(3);
        QSignalSpy selected(&tree, &DeviceTree::signalItemSeleted);
        dir->addGroup(30, QStringLiteral("Yard"), {});
        emit dir->signalGroupChange(30, 1);
        QCOMPARE(topTexts(&tree), QStringList({"Lobby", "Gate", "Yard"}));
        // One signal, and it names the first group, not the one just added.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<TreeNodeData>().name, QStringLiteral("Lobby"));
        // All three leave the directory before the first notice, while the tree drops them one
        // notice at a time.
        dir->groups.remove(10);
        dir->groups.remove(20);
        dir->groups.remove(30);
        emit dir->signalGroupChange(10, 2);
        emit dir->signalGroupChange(20, 2);
        emit dir->signalGroupChange(30, 2);
        // An emptied group tree reports a default node.
        QCOMPARE(selected.last().at(0).value<TreeNodeData>(), TreeNodeData());
    }

    void playStateShownOnlyWhereTheLiveViewSaysSo()
    {
        DeviceTree tree;
        tree.setTreeType(3);
        openAll(tree);
        QObject::connect(&tree, &DeviceTree::signalGetPlayState, &tree,
                         [](int dev, int way, QMap<int, E_CHANNEL_STATE> &map) {
                             if (dev == 1 && way == 1)
                                 map.insert(20, CHANNEL_STATE_PLAY);
                         });
        emit dir->signalChannelStateChange(1, 1, CHANNEL_STATE_PLAY);
        // The play notice carries only device and channel, so the tree asks the live view which
        // groups play it. Lobby is not in the answer and keeps the plain picture.
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/play"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(1)->icon(0)), picture(":/deviceTree/channel"));
        emit dir->signalChannelStateChange(1, 2, CHANNEL_STATE_RECORD);
        // Recording shows without an answer from the live view, which knows only about Cam-1 here.
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(1)->icon(0)), picture(":/deviceTree/record"));
        // Channel -1 means the whole device, so both Gate nodes go offline, the playing one too.
        emit dir->signalChannelStateChange(1, -1, CHANNEL_STATE_OFFLINE);
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(1)->icon(0)), picture(":/deviceTree/channel_offline"));
    }

    // The nodes a device's state reaches follow the groups as they are
    // rebuilt, removed and added again.
    void stateChangesReachTheChannelsOfTheGroupsAsTheyAreNow()
    {
        DeviceTree tree;
        tree.setTreeType(5);
        // Adding a group under an id already in use replaces it: Lobby now holds Door-1 alone, and
        // with Gate removed below no node of device 1 is left.
        dir->addGroup(10, QStringLiteral("Lobby"), {FakeDirectory::channel(2, 1, QStringLiteral("Door-1"))});
        emit dir->signalGroupChange(10, 1);
        dir->groups.remove(20);
        emit dir->signalGroupChange(20, 2);
        openAll(tree);
        QCOMPARE(topTexts(&tree), QStringList{"Lobby"});
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));
        emit dir->signalChannelStateChange(1, -1, CHANNEL_STATE_ONLINE);   // none of its nodes is left
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));
        emit dir->signalChannelStateChange(2, -1, CHANNEL_STATE_ONLINE);
        // The directory still has Door logged out; a node already made follows the state in the
        // notice.
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel"));

        dir->addGroup(20, QStringLiteral("Gate"), {FakeDirectory::channel(1, 1, QStringLiteral("Cam-1")),
                                                    FakeDirectory::channel(1, 2, QStringLiteral("Cam-2"))});
        // Mode 0 for a group the tree does not have adds it at the end as well.
        emit dir->signalGroupChange(20, 0);
        openAll(tree);
        emit dir->signalChannelStateChange(1, 2, CHANNEL_STATE_RECORD);
        // The notice is for channel 2 only, so its neighbour from the same device keeps its
        // picture.
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/channel"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(1)->icon(0)), picture(":/deviceTree/record"));

        // A rebuild of the whole tree starts from the directory again.
        tree.setTreeType(3);
        openAll(tree);
        emit dir->signalChannelStateChange(1, -1, CHANNEL_STATE_OFFLINE);
        // Offline because the directory still has Door logged out, not because of the notice,
        // which is for device 1.
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));
        QCOMPARE(imageOf(tree.topLevelItem(1)->child(1)->icon(0)), picture(":/deviceTree/channel_offline"));
        emit dir->signalChannelStateChange(2, -1, CHANNEL_STATE_ONLINE);
        QCOMPARE(imageOf(tree.topLevelItem(0)->child(0)->icon(0)), picture(":/deviceTree/channel"));
    }

    void stateIcons()
    {
        // The first number is the node's type, the second its state: at state 0 an alarm input has
        // a picture of its own, while a channel shows as offline.
        QCOMPARE(DeviceTree::stateIconName(2, 0), QStringLiteral(":/common/alarm_channel"));
        QCOMPARE(DeviceTree::stateIconName(1, 0), QStringLiteral(":/deviceTree/channel_offline"));
        // Talk-back has the same picture on an alarm input.
        QCOMPARE(DeviceTree::stateIconName(2, 2), QStringLiteral(":/deviceTree/istalk"));
        // A state without a picture of its own falls back to the plain channel.
        QCOMPARE(DeviceTree::stateIconName(1, 9), QStringLiteral(":/deviceTree/channel"));
    }

    void checkingAGroupChecksItsChannelsAndSyncsOthers()
    {
        DeviceTree tree;
        // The first option gives the nodes check boxes, the second carries a tick to the same
        // channel in other groups.
        tree.setCheckOptions(true, true);
        tree.setTreeType(3);
        QSignalSpy checked(&tree, &DeviceTree::signalItemChecked);
        QTreeWidgetItem *gate = tree.topLevelItem(1);
        // Emitting itemClicked does not turn the box over as a real click would, so the new state
        // is set first.
        gate->setCheckState(0, Qt::Checked);
        emit tree.itemClicked(gate, 0);
        QCOMPARE(gate->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(gate->child(1)->checkState(0), Qt::Checked);
        // Cam-1 also stands in Lobby: ticked there, Lobby partly checked.
        QTreeWidgetItem *lobby = tree.topLevelItem(0);
        QCOMPARE(lobby->child(0)->checkState(0), Qt::Checked);
        // Of Lobby's two channels only Cam-1 is ticked, hence partly.
        QCOMPARE(lobby->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(checked.count(), 1);
        const QList<TreeNodeData> list = checked.at(0).at(0).value<QList<TreeNodeData>>();
        // The list holds channels, not groups, in tree order: Cam-1 in Lobby, then Cam-1 and Cam-2
        // in Gate.
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).groupId, 10);
        QCOMPARE(list.at(1).name, QStringLiteral("Cam-1"));
        QCOMPARE(list.at(2).name, QStringLiteral("Cam-2"));

        QList<GroupChannelLike> channels;
        // An entry left from before: the size of 2 below shows that the list is emptied before it
        // is filled.
        channels.append(GroupChannelLike());
        // True leaves out repeats of a channel, so the three ticked nodes give two entries; false
        // gives all three.
        tree.getCheckedChannels(channels, true);
        QCOMPARE(channels.size(), 2);
        QCOMPARE(channels.at(0).myGroup, 10); // from the first group in tree order
        QCOMPARE(channels.at(0).name, QStringLiteral("Cam-1"));
        QCOMPARE(channels.at(1).waynum, 2);
        tree.getCheckedChannels(channels, false);
        QCOMPARE(channels.size(), 3);

        // Unticking a channel by hand: parent and the synced copy follow.
        lobby->child(0)->setCheckState(0, Qt::Unchecked);
        emit tree.itemClicked(lobby->child(0), 0);
        // Cam-1 was Lobby's only tick, so Lobby ends unticked, while Gate still has Cam-2 and is
        // partly checked.
        QCOMPARE(lobby->checkState(0), Qt::Unchecked);
        QCOMPARE(gate->child(0)->checkState(0), Qt::Unchecked);
        QCOMPARE(gate->checkState(0), Qt::PartiallyChecked);
    }

    void clicksThatDoNothing()
    {
        DeviceTree plain;
        plain.setTreeType(3);
        QSignalSpy plainSpy(&plain, &DeviceTree::signalItemChecked);
        // Without check options the tree has no boxes, so a click reports nothing.
        emit plain.itemClicked(plain.topLevelItem(0), 0);
        QCOMPARE(plainSpy.count(), 0);

        DeviceTree tree;
        tree.setCheckOptions(true, false);
        tree.setTreeType(3);
        QSignalSpy spy(&tree, &DeviceTree::signalItemChecked);
        // Only column 0 has the box; a click in another column is passed over.
        emit tree.itemClicked(tree.topLevelItem(0), 1);
        // A partly checked group gives its channels no clear state to take over, so a click that
        // leaves it so changes nothing.
        tree.topLevelItem(0)->setCheckState(0, Qt::PartiallyChecked);
        emit tree.itemClicked(tree.topLevelItem(0), 0);
        QCOMPARE(spy.count(), 0);
    }

    void setChannelCheckedIsSilent()
    {
        DeviceTree tree;
        tree.setCheckOptions(true, false);
        tree.setTreeType(3);
        QSignalSpy spy(&tree, &DeviceTree::signalItemChecked);
        // The arguments are device, number and type. Ticks set from code reach the channel in each
        // group holding it, even with the copying option off as here.
        tree.setChannelChecked(1, 1, 1, true);
        QCOMPARE(tree.topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(tree.topLevelItem(1)->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(tree.topLevelItem(1)->checkState(0), Qt::PartiallyChecked);
        // Device 0 stands for every channel in the tree.
        tree.setChannelChecked(0, 0, 0, true);
        QCOMPARE(tree.topLevelItem(0)->checkState(0), Qt::Checked);
        QCOMPARE(tree.topLevelItem(1)->child(1)->checkState(0), Qt::Checked);
        // Device -1 does the same as 0.
        tree.setChannelChecked(-1, 0, 0, false);
        QCOMPARE(tree.topLevelItem(1)->checkState(0), Qt::Unchecked);
        // None of these calls sends the signal, so a page can restore its ticks without hearing
        // them back as the operator's.
        QCOMPARE(spy.count(), 0);
    }

    void removingACheckedDeviceReportsTheChecks()
    {
        DeviceTree tree;
        tree.setCheckOptions(true, false);
        tree.setTreeType(1);
        QTreeWidgetItem *cam = tree.topLevelItem(0);
        cam->setCheckState(0, Qt::Checked);
        emit tree.itemClicked(cam, 0);
        // Set up after the click, so it counts only what the removal sends.
        QSignalSpy spy(&tree, &DeviceTree::signalItemChecked);
        dir->devices.remove(1);
        emit dir->signalDeviceChange(1, 2);
        QCOMPARE(spy.count(), 1);
        // The ticked channels left along with Cam, so the one report carries an empty list.
        QVERIFY(spy.at(0).at(0).value<QList<TreeNodeData>>().isEmpty());
    }

    void filterKeepsGroupsWithMatchingChannels()
    {
        // Camp matches by its own name only and Yard not at all, as both hold just Door-1.
        dir->addGroup(30, QStringLiteral("Camp"), {FakeDirectory::channel(2, 1, QStringLiteral("Door-1"))});
        dir->addGroup(40, QStringLiteral("Yard"), {FakeDirectory::channel(2, 1, QStringLiteral("Door-1"))});
        DeviceTree tree;
        tree.setTreeType(3);
        // Lower case on purpose: it has to find Cam-1 and Camp.
        tree.filterByText(QStringLiteral("cam"));
        QTreeWidgetItem *lobby = tree.topLevelItem(0);
        QVERIFY(!lobby->isHidden());
        QVERIFY(!lobby->child(0)->isHidden());
        // Lobby stays for the sake of Cam-1, but its channel that does not match is hidden.
        QVERIFY(lobby->child(1)->isHidden());
        QVERIFY(!tree.topLevelItem(2)->isHidden()); // its own name matches
        QVERIFY(tree.topLevelItem(3)->isHidden());
        tree.showAllItems();
        QVERIFY(!tree.topLevelItem(3)->isHidden());
        QVERIFY(!lobby->child(1)->isHidden());
    }

    void currentChannelAndNodeData()
    {
        DeviceTree tree;
        tree.setTreeType(3);
        QCOMPARE(tree.currentNodeData(), TreeNodeData());
        QSignalSpy selected(&tree, &DeviceTree::signalItemSeleted);
        // The arguments are group, device, number and type; the group matters because a channel
        // can stand in several.
        tree.setCurrentChannel(20, 1, 2, 1);
        QCOMPARE(tree.currentNodeData().name, QStringLiteral("Cam-2"));
        tree.setCurrentChannel(99, 1, 2, 1);
        // An unknown group leaves the current node as it was.
        QCOMPARE(tree.currentNodeData().name, QStringLiteral("Cam-2"));
        // Only the operator's choice is reported, not one made from code.
        QCOMPARE(selected.count(), 0);
    }

    void leftPressThenMoveDragsRightPressDoesNot()
    {
        DeviceTree tree;
        tree.setDragEnabled(true);
        tree.setTreeType(3);
        tree.resize(300, 400);
        tree.show();
        tree.expandItem(tree.topLevelItem(1));
        QTreeWidgetItem *cam2 = tree.topLevelItem(1)->child(1);
        tree.expandAll();
        // Worked out after all groups are open, since opening a group moves the rows below it.
        const QPoint at = tree.visualItemRect(cam2).center();
        QSignalSpy selected(&tree, &DeviceTree::signalItemSeleted);

        QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
        // Only a left press gets a drag ready.
        QVERIFY(!tree.pendingDragData());
        QTest::mouseRelease(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);

        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(selected.last().at(0).value<TreeNodeData>().name, QStringLiteral("Cam-2"));
        const QMimeData *data = tree.pendingDragData();
        QVERIFY(data);
        // Group 20, device 1 and number 2 in six digits each, then the type 1.
        QCOMPARE(data->data("Drag-text"), QByteArray("0000200000010000021"));
        QCOMPARE(data->text(), QStringLiteral("Cam-2"));
        // A guarded pointer, which turns null when the drag is deleted; the checks below rest on
        // that.
        QPointer<QDrag> drag = tree.findChild<QDrag *>();
        QVERIFY(drag);
        // A second press replaces the drag that never ran.
        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!drag);
        drag = tree.findChild<QDrag *>();
        // The left button is still held, and ten pixels are enough for the tree to start the drag
        // it got ready at the press.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(10, 0), tree.viewport()->mapToGlobal(at + QPoint(10, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &move);
        // Once the drag has run the tree lets go of its data, so a later press does not touch it.
        QVERIFY(!tree.pendingDragData());
        // The drag has run: Qt disposes of it, the tree never deletes it again.
        QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
        // No event loop runs here, so a deletion put off until later is carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!drag);
    }

    void doubleClickAfterRightPressIsIgnored()
    {
        DeviceTree tree;
        tree.setTreeType(3);
        tree.resize(300, 400);
        tree.show();
        QSignalSpy dbl(&tree, &DeviceTree::signalLeftDoubleClick);
        const QPoint at = tree.visualItemRect(tree.topLevelItem(0)).center();
        // A double click signal does not say which button was used, so the tree goes by the last
        // press it saw. The press is therefore a real one, while the double click is emitted.
        QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
        emit tree.itemDoubleClicked(tree.topLevelItem(0), 0);
        QCOMPARE(dbl.count(), 0);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        emit tree.itemDoubleClicked(tree.topLevelItem(0), 0);
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(dbl.at(0).at(0).value<TreeNodeData>().groupId, 10);

        QSignalSpy menu(&tree, &DeviceTree::signalContextMenuReq);
        emit tree.customContextMenuRequested(at);
        emit tree.customContextMenuRequested(QPoint(150, 390)); // no item there
        // The second request falls below the last row, where there is no node to open a menu for.
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).value<TreeNodeData>().name, QStringLiteral("Lobby"));
    }

    // The channel nodes of a device or group are made when they are first
    // needed, and then look and behave as if they had been made with the tree.
    void madeWhenOpened()
    {
        // The tree opens its first group itself. With an empty one in that place, Lobby at index 1
        // is still unmade.
        addEmptyFirstGroup();
        DeviceTree tree;
        tree.setTreeType(5);
        QTreeWidgetItem *lobby = tree.topLevelItem(1);
        QCOMPARE(lobby->childCount(), 0);
        QVERIFY(tree.hasUnbuiltChildren(lobby));
        // A group without channels has nothing left to make, so it does not count as unmade.
        QVERIFY(!tree.hasUnbuiltChildren(tree.topLevelItem(0)));
        // Qt draws no expander for an item without children, and the operator could then never
        // open the group, so it is asked for outright.
        QCOMPARE(lobby->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(dir->stateCalls, 0); // no channel state asked for nodes nobody sees
        tree.expandItem(lobby);
        QCOMPARE(texts(lobby), QStringList({"Cam-1", "Cam-alarm1", "Door-1"}));
        QVERIFY(!tree.hasUnbuiltChildren(lobby));
        QCOMPARE(DeviceTreeChecks::nodeOf(lobby->child(2)), (TreeNodeData{1, QStringLiteral("Door-1"), 10, 2, 1}));
        tree.collapseItem(lobby);
        tree.expandItem(lobby);
        // Opening a second time adds no second set of nodes.
        QCOMPARE(lobby->childCount(), 3);

        // A device tree: the first device is opened with the tree, the others when asked.
        DeviceTree devices;
        devices.setTreeType(1);
        QCOMPARE(texts(devices.topLevelItem(0)), QStringList({"Cam-1", "Cam-2", "Cam-alarm1"}));
        QCOMPARE(devices.topLevelItem(1)->childCount(), 0);
        devices.expandItem(devices.topLevelItem(1));
        QCOMPARE(texts(devices.topLevelItem(1)), QStringList({"Door-1"}));
        QCOMPARE(imageOf(devices.topLevelItem(1)->child(0)->icon(0)), picture(":/deviceTree/channel_offline"));
    }

    // A tree whose nodes were made before the state notices and one whose
    // nodes are made after them show the same icons.
    void madeLateShowTheStatesTheNoticesLeft_data()
    {
        // A way of -1 is a notice for the whole device; loginAfter is the login state the
        // directory holds once the notice is out.
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("loginAfter");

        QTest::newRow("logged out") << 1 << -1 << int(CHANNEL_STATE_OFFLINE) << 0;
        QTest::newRow("logged in") << 2 << -1 << int(CHANNEL_STATE_ONLINE) << 1;
        QTest::newRow("playing, shown where the live view plays it") << 1 << 1 << int(CHANNEL_STATE_PLAY) << 1;
        QTest::newRow("recording") << 1 << 2 << int(CHANNEL_STATE_RECORD) << 1;
        // Channel 1 of Cam and its alarm input share device and number, so a state kept by those
        // two alone would land on both.
        QTest::newRow("recording, not on the alarm input of that number") << 1 << 1 << int(CHANNEL_STATE_RECORD) << 1;
        QTest::newRow("talk-back") << 1 << 2 << int(CHANNEL_STATE_TALK) << 1;
    }

    void madeLateShowTheStatesTheNoticesLeft()
    {
        addEmptyFirstGroup();
        QFETCH(int, device);
        QFETCH(int, way);
        QFETCH(int, state);
        QFETCH(int, loginAfter);
        DeviceTree early;
        early.setTreeType(5);
        openAll(early);
        // Connected once the nodes are made, so here the live view is asked only when a notice
        // comes.
        answerPlayInGate(early);
        DeviceTree late;
        late.setTreeType(5);
        answerPlayInGate(late);

        // The directory is brought up to date before the signal, because the late tree reads its
        // states from there when it makes its nodes.
        dir->devices[device].loginState = loginAfter;
        // A notice for the whole device has no channel to store a state for; the login state says
        // it all.
        if (way > 0)
            dir->states.insert(qMakePair(device, way), state);
        emit dir->signalChannelStateChange(device, way, state);
        // If the late tree had made these nodes already, the comparison would show nothing.
        QVERIFY(late.hasUnbuiltChildren(late.topLevelItem(1)));
        QList<QImage> lateIcons;
        QList<QImage> earlyIcons;
        // nodesOf() makes the late tree's nodes, at this point, after the notice.
        QCOMPARE(nodesOf(late, &lateIcons), nodesOf(early, &earlyIcons));
        QCOMPARE(lateIcons, earlyIcons);
    }

    void searchFindsChannelsOfUnopenedGroups()
    {
        addEmptyFirstGroup();
        CSearchTree search;
        search.setTreeType(3);
        DeviceTree *tree = search.tree();
        QTreeWidgetItem *lobby = tree->topLevelItem(1);
        QTreeWidgetItem *gate = tree->topLevelItem(2);
        search.searchLine()->setText(QStringLiteral("cam-2"));
        QTest::mouseClick(search.searchButton(), Qt::LeftButton);
        // Waited for, as the search need not be done when the click returns. Both channels are
        // made, though only one of them matches.
        QTRY_VERIFY(gate->childCount() == 2);
        QVERIFY(!gate->isHidden());
        QVERIFY(gate->child(0)->isHidden());
        QVERIFY(!gate->child(1)->isHidden());
        QVERIFY(lobby->isHidden());
        QVERIFY(tree->hasUnbuiltChildren(lobby)); // nothing of it matched: still unmade
        // A second click on the button ends the search and brings every node back.
        QTest::mouseClick(search.searchButton(), Qt::LeftButton);
        QTRY_VERIFY(!lobby->isHidden());
        QVERIFY(!gate->child(0)->isHidden());

        // A group kept by its own name shows none of its channels, also when
        // they are made during the search; once back, all of them.
        tree->filterByText(QStringLiteral("lob"));
        QVERIFY(!lobby->isHidden());
        tree->expandItem(lobby);
        QCOMPARE(lobby->childCount(), 2);
        QVERIFY(lobby->child(0)->isHidden() && lobby->child(1)->isHidden());
        tree->showAllItems();
        QVERIFY(!lobby->child(0)->isHidden() && !lobby->child(1)->isHidden());
    }

    void checksReachUnopenedGroups()
    {
        addEmptyFirstGroup();
        DeviceTree tree;
        tree.setCheckOptions(true, true);
        tree.setTreeType(3);
        QTreeWidgetItem *lobby = tree.topLevelItem(1);
        QTreeWidgetItem *gate = tree.topLevelItem(2);
        QList<GroupChannelLike> channels;

        // Ticked by the operator on an unopened group, carried to the same
        // channel in another unopened one.
        QSignalSpy checked(&tree, &DeviceTree::signalItemChecked);
        lobby->setCheckState(0, Qt::Checked);
        emit tree.itemClicked(lobby, 0);
        // The click made the channels of a group never opened, as a tick has to have nodes to sit
        // on.
        QCOMPARE(texts(lobby), QStringList({"Cam-1", "Door-1"}));
        // Of Gate's channels only Cam-1 got the tick from Lobby.
        QCOMPARE(gate->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(checked.count(), 1);
        // Cam-1 and Door-1 in Lobby and Cam-1 in Gate.
        QCOMPARE(checked.at(0).at(0).value<QList<TreeNodeData>>().size(), 3);

        // Ticked by the page: the channel wherever it stands.
        tree.setChannelChecked(1, 2, 1, true);
        // Cam-2 was the last one missing in Gate.
        QCOMPARE(gate->checkState(0), Qt::Checked);
        tree.getCheckedChannels(channels, false);
        QCOMPARE(channels.size(), 4);
        QCOMPARE(channels.at(3).name, QStringLiteral("Cam-2"));

        // Everything at once, then nothing.
        DeviceTree all;
        all.setCheckOptions(true, false);
        all.setTreeType(3);
        all.setChannelChecked(0, 0, 0, true);
        all.getCheckedChannels(channels, false);
        // Two channels in Lobby and two in Gate, though no group was opened.
        QCOMPARE(channels.size(), 4);
        all.setChannelChecked(0, 0, 0, false);
        all.getCheckedChannels(channels, false);
        QVERIFY(channels.isEmpty());

        // The current channel can be one of a group never opened.
        DeviceTree current;
        current.setTreeType(3);
        // Gate's nodes have to be made for this, or there would be no item to make current.
        current.setCurrentChannel(20, 1, 2, 1);
        QCOMPARE(current.currentNodeData().name, QStringLiteral("Cam-2"));
    }

    // A group that arrives or changes after a tick by the page (which
    // indexes the unopened groups by device) still takes the next tick of
    // a channel it holds.
    void pageTicksReachAGroupThatArrivedLater_data()
    {
        // Mode 1 announces a group the tree does not have, 3 a change to one it has; both have to
        // reach the index of unopened groups.
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("group added") << 30 << "Yard" << 1;
        QTest::newRow("group changed") << 20 << "Gate" << 3;
    }
    void pageTicksReachAGroupThatArrivedLater()
    {
        QFETCH(int, group);
        QFETCH(QString, name);
        QFETCH(int, mode);
        addEmptyFirstGroup();
        DeviceTree tree;
        tree.setCheckOptions(true, false);
        tree.setTreeType(3);
        // The first tick comes before the group does, and at this point only Lobby holds Door-1.
        tree.setChannelChecked(2, 1, 1, true);
        QList<GroupChannelLike> channels;
        tree.getCheckedChannels(channels, false);
        QCOMPARE(channels.size(), 1);

        // Door-1 now stands in the group too.
        dir->addGroup(group, name,
                      {FakeDirectory::channel(1, 1, QStringLiteral("Cam-1")),
                       FakeDirectory::channel(2, 1, QStringLiteral("Door-1"))});
        emit dir->signalGroupChange(group, mode);
        // The copying option is off, so the new Door-1 stays unticked until this second call.
        tree.setChannelChecked(2, 1, 1, true);
        tree.getCheckedChannels(channels, false);
        QStringList ticked;
        for (const GroupChannelLike &c : channels)
            ticked << QStringLiteral("%1/%2").arg(c.myGroup).arg(c.name);
        // Cam-1 came with the same group and must not be ticked; Lobby's tick stays. For the added
        // group this gives 10/Door-1 and 30/Door-1.
        QCOMPARE(ticked, QStringList({QStringLiteral("10/Door-1"), QStringLiteral("%1/Door-1").arg(group)}));
    }
};

QTEST_MAIN(tst_DeviceTree)
#include "tst_DeviceTree.moc"
