/*
 * Checks how tree nodes dropped on a group become named channel entries, and how the group dialog
 * saves them. Dropped data enters through dropMime(), turns into table rows, and on okSlot() is
 * written to the directory and the store, which are read back separately and compared as flat
 * text. A row is identified by device, kind and number, and numbers above 999 have no row. The
 * group page is tested last, from selecting a node to deleting its group.
 */
#include "ResourceTestSupport.h"

#include "ChannelTableManageWidget.h"
#include "DragText.h"
#include "GroupChannelRules.h"
#include "GroupManage.h"
#include "GroupManageTable.h"
#include "GroupView.h"
#include "ResourceInGroup.h"
#include "GroupSetWidget.h"
#include "SqlDeviceDatabase.h"

#include <QLineEdit>
#include <QMimeData>

namespace {
QStringList names(const ChannelTableManageWidget &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.nameAt(r);
    return out;
}

// Wraps a tree node as drag data. Type 0 is a group, 1 a video channel, 2 an alarm input and 4 a
// whole device. The caller owns the result, hence the unique_ptr around the calls.
QMimeData *drag(int type, int device, int channel, const QString &text)
{
    TreeNodeData n;
    n.nodeType = type;
    n.deviceId = device;
    n.channel = channel;
    return DragText::makeMimeData(n, text);
}

// A group's entries as device|name|waynum|style in saved order, with a line
// for every entry filed under another group or device than its own.
QStringList channelFields(const DeviceGroupRecord &g, int groupId)
{
    QStringList out;
    for (auto it = g.channels.constBegin(); it != g.channels.constEnd(); ++it) {
        for (const GroupChannelRecord &c : it.value()) {
            out << QStringLiteral("%1|%2|%3|%4").arg(c.myDevice).arg(c.name).arg(c.waynum).arg(c.style);
            // A misfiled entry adds an extra line, so the comparison with the expected list fails
            // even if the entry's own fields are right.
            if (c.myGroup != groupId || it.key() != c.myDevice)
                out << QStringLiteral("entry of group %1 under device %2").arg(c.myGroup).arg(it.key());
        }
    }
    return out;
}

// Style 1 is a video channel and style 2 an alarm input; way is its number on the device, counted
// from 1.
GroupChannelRecord entry(int group, const QString &name, int device, int way, int style)
{
    GroupChannelRecord c;
    c.myGroup = group;
    c.name = name;
    c.myDevice = device;
    c.waynum = way;
    c.style = style;
    return c;
}
}

class TestGroupPages : public QObject
{
    Q_OBJECT

private slots:
    // The second argument decides: a name missing from it is kept, even if the third list holds
    // it. Otherwise a number in brackets is appended and raised until the result is free, so with
    // Gate-1 and Gate-1(1) taken the answer is Gate-1(2).
    void uniqueNames()
    {
        QCOMPARE(GroupChannelRules::uniqueName("A", {"B"}, {"A", "B"}), QStringLiteral("A"));
        QCOMPARE(GroupChannelRules::uniqueName("Gate-1", {"Gate-1"}, {"Gate-1", "Gate-1"}), QStringLiteral("Gate-1(1)"));
        QCOMPARE(GroupChannelRules::uniqueName("Gate-1", {"Gate-1", "Gate-1(1)"}, {"Gate-1", "Gate-1", "Gate-1(1)"}),
                 QStringLiteral("Gate-1(2)"));
    }

    // Follows one table through drops, renames, deletions and collecting. Rows are kept apart by
    // what they point to, not by their names, so a repeated drop adds nothing.
    void deviceDropAddsItsInputsOnce()
    {
        ResourceFixture fx;
        // Four video inputs and two alarm inputs, which makes six rows for the whole device.
        fx.addDevice(1, "Gate", 1, 4, 2);
        ChannelTableManageWidget table;
        table.loadGroup(9, {});
        std::unique_ptr<QMimeData> device(drag(4, 1, 0, "Gate"));
        QVERIFY(table.dropMime(device.get()));
        QCOMPARE(names(table), (QStringList{"Gate-1", "Gate-2", "Gate-3", "Gate-4", "Gate-alarm1", "Gate-alarm2"}));
        QCOMPARE(table.item(4, 0)->text(), QStringLiteral("Gate/alarm1"));
        QCOMPARE(table.item(0, 0)->text(), QStringLiteral("Gate/channel1"));
        table.dropMime(device.get());
        QCOMPARE(table.rowCount(), 6);
        // Channel 2 already has a row from the device drop. The different text does not make it a
        // new entry.
        std::unique_ptr<QMimeData> one(drag(1, 1, 2, "cam"));
        table.dropMime(one.get());
        QCOMPARE(table.rowCount(), 6);

        QMimeData other;
        other.setText(QStringLiteral("plain"));
        // Plain text carries no tree node and is refused, unlike a repeated drop, which is
        // accepted without adding a row.
        QVERIFY(!table.dropMime(&other));

        // Renaming to a taken name gets a suffix.
        table.item(5, 1)->setText(QStringLiteral("Gate-1"));
        QCOMPARE(table.nameAt(5), QStringLiteral("Gate-1(1)"));
        // Row 5 has just taken Gate-1(1), so the second rename to the same name moves on to (2).
        table.item(4, 1)->setText(QStringLiteral("Gate-1"));
        QCOMPARE(table.nameAt(4), QStringLiteral("Gate-1(2)"));

        // Deleting the last row selects the new last one.
        table.delChannelSlot(table.keyAt(5));
        QCOMPARE(table.rowCount(), 5);
        // Rows 0 to 4 are left, and the selection goes to 4 instead of pointing past the end.
        QCOMPARE(table.currentRow(), 4);

        // Collected: video before alarm, by number, whatever the row order.
        table.clearRows();
        table.addChannel(entry(9, "a2", 1, 2, 2), true);
        table.addChannel(entry(9, "v3", 1, 3, 1), true);
        table.addChannel(entry(9, "a1", 1, 1, 2), true);
        table.addChannel(entry(9, "v1", 1, 1, 1), true);
        QMap<int, QList<GroupChannelRecord>> map;
        table.collectChannels(map);
        QStringList order;
        for (const GroupChannelRecord &c : map.value(1))
            order << c.name + QString::number(c.myGroup);
        // The texts are name plus group, so v19 is v1 in group 9. The rows were added as a2, v3,
        // a1, v1 and come out by style first and number second.
        QCOMPARE(order, (QStringList{"v19", "v39", "a19", "a29"}));
        table.delChannelSlot(table.keyAt(0));
        table.delChannelSlot(table.keyAt(0));
        table.delChannelSlot(table.keyAt(0));
        // This removes the only row left, where there is no new last row to select.
        table.delChannelSlot(table.keyAt(0));
        QCOMPARE(table.rowCount(), 0);
    }

    // What a dropped tree node joins to a group, read back field by field from
    // the directory and from the device store after OK, and as the table shows it.
    void droppedNodeJoinsWithEveryField_data()
    {
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("shown");
        // device|name|waynum|style, in saved order.
        QTest::addColumn<QStringList>("joined");
        QTest::addColumn<QString>("firstRowText");
        QTest::newRow("video channel 1") << 1 << 1 << 1 << "Gate cam" << QStringList{"1|Gate cam|1|1"}
                                         << "Gate/channel1";
        QTest::newRow("video channel 999, the last a key holds")
            << 1 << 1 << 999 << "Gate cam" << QStringList{"1|Gate cam|999|1"} << "Gate/channel999";
        QTest::newRow("video channel 1000, beyond a key") << 1 << 1 << 1000 << "Gate cam" << QStringList{} << "";
        QTest::newRow("alarm input 1") << 2 << 1 << 1 << "Gate door" << QStringList{"1|Gate door|1|2"}
                                       << "Gate/alarm1";
        QTest::newRow("alarm input 999") << 2 << 1 << 999 << "Gate door" << QStringList{"1|Gate door|999|2"}
                                         << "Gate/alarm999";
        // Uses a large device id together with the largest number, so that a key mixing up the two
        // would show.
        QTest::newRow("alarm input 999 of the highest device id")
            << 2 << 9998 << 999 << "Far door" << QStringList{"9998|Far door|999|2"} << "Far/alarm999";
        QTest::newRow("device: its video inputs, then its alarm inputs")
            << 4 << 1 << 0 << "Gate"
            << QStringList{"1|Gate-1|1|1", "1|Gate-2|2|1", "1|Gate-3|3|1", "1|Gate-4|4|1",
                           "1|Gate-alarm1|1|2", "1|Gate-alarm2|2|2"}
            << "Gate/channel1";
        QTest::newRow("device without inputs") << 4 << 3 << 0 << "Empty" << QStringList{} << "";
        QTest::newRow("group node") << 0 << 1 << 0 << "Lobby" << QStringList{} << "";
    }

    // Drops one node into a new group, saves it, and compares the entries three times: in the
    // table, in the directory and in the store.
    void droppedNodeJoinsWithEveryField()
    {
        QFETCH(int, nodeType);
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(QString, shown);
        QFETCH(QStringList, joined);
        QFETCH(QString, firstRowText);
        ResourceFixture fx;
        fx.addDevice(1, "Gate", 1, 4, 2);
        fx.addDevice(9998, "Far", 1, 0, 999);
        fx.addDevice(3, "Empty", 1, 0, 0);
        GroupSetWidget dialog;
        dialog.setGroup(1, fx.directory->newGroupId());
        // Taken before OK, because a successful save in add mode resets the dialog.
        const int id = dialog.groupId();
        std::unique_ptr<QMimeData> data(drag(nodeType, device, channel, shown));
        QVERIFY(dialog.channelTable()->dropMime(data.get()));
        ChannelTableManageWidget *table = dialog.channelTable();
        QCOMPARE(table->rowCount(), joined.size());
        // An empty table has no item at row 0, and reading its text would go through a null
        // pointer.
        if (!joined.isEmpty())
            QCOMPARE(table->item(0, 0)->text(), firstRowText);
        dialog.nameEdit()->setText(QStringLiteral("Hall"));
        dialog.okSlot();

        // Binds the group id, so that entries filed under another group show up as extra lines.
        auto flatten = [id](const DeviceGroupRecord &g) { return channelFields(g, id); };
        DeviceGroupRecord saved;
        QVERIFY(fx.directory->getGroup(id, &saved));
        QCOMPARE(saved.name, QStringLiteral("Hall"));
        QCOMPARE(saved.myGroup, 0);
        QCOMPARE(flatten(saved), joined);
        QMap<int, DeviceGroupRecord> stored;
        QVERIFY(SqlDeviceDatabase::instance()->queryGroups(stored));
        QVERIFY(stored.contains(id));
        QCOMPARE(stored.value(id).name, QStringLiteral("Hall"));
        QCOMPARE(flatten(stored.value(id)), joined);
    }

    // Takes the dialog through a repeated name, an empty name, a good save and a later change of
    // the same group. The refused saves leave the dialog usable, so the test goes on with the same
    // one.
    void groupDialogNamesAndSaves()
    {
        ResourceFixture fx;
        fx.addDevice(1, "Gate", 1, 2, 0);
        GroupSetWidget dialog;
        DeviceGroupRecord g;
        g.groupId = 1;
        g.name = QStringLiteral("Group_3");
        fx.directory->addGroup(g);
        g.groupId = 2;
        g.name = QStringLiteral("Lobby");
        fx.directory->addGroup(g);

        dialog.setGroup(1, fx.directory->newGroupId());
        // The name proposed for the new group is the one group 1 already has, so pressing OK
        // without a change runs into the check for repeated names.
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Group_3"));
        dialog.okSlot();
        QCOMPARE(fx.messages.last(), QStringLiteral("The group name is repeated!"));
        dialog.nameEdit()->clear();
        dialog.okSlot();
        QCOMPARE(fx.messages.last(), QStringLiteral("Empty name!|The group name is empty!"));

        dialog.nameEdit()->setText(QStringLiteral("Hall"));
        std::unique_ptr<QMimeData> device(drag(4, 1, 0, "Gate"));
        dialog.channelTable()->dropMime(device.get());
        const int id = dialog.groupId();
        dialog.okSlot();
        DeviceGroupRecord saved;
        QVERIFY(fx.directory->getGroup(id, &saved));
        QCOMPARE(saved.name, QStringLiteral("Hall"));
        QCOMPARE(saved.channels.value(1).size(), 2);
        QCOMPARE(dialog.nameEdit()->text(), QString());

        // Modify under its own name, renaming a row: the store keeps every field.
        dialog.setGroup(2, id);
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Hall"));
        QCOMPARE(dialog.channelTable()->rowCount(), 2);
        dialog.channelTable()->item(1, 1)->setText(QStringLiteral("Back door"));
        fx.messages.clear();
        dialog.okSlot();
        // The group keeps its own name Hall, so the check for repeated names must leave out the
        // group being modified.
        QVERIFY(fx.messages.isEmpty());
        const QStringList modified{"1|Gate-1|1|1", "1|Back door|2|1"};
        QVERIFY(fx.directory->getGroup(id, &saved));
        QCOMPARE(channelFields(saved, id), modified);
        QMap<int, DeviceGroupRecord> stored;
        QVERIFY(SqlDeviceDatabase::instance()->queryGroups(stored));
        QCOMPARE(stored.value(id).name, QStringLiteral("Hall"));
        QCOMPARE(channelFields(stored.value(id), id), modified);
    }

    // A device's own group may hold inputs numbered 1000 and up, which no row
    // key names: a save that did not touch them keeps every stored entry, and
    // a drop that cannot take them tells how many it left out.
    void entriesBeyondAKeyAreKeptAndTold()
    {
        ResourceFixture fx;
        const int own = fx.directory->newGroupId();
        // The last argument files the device's inputs under its own group: 1001 video and 1000
        // alarm inputs make 2001 entries.
        fx.addDevice(1, "Big", 1, 1001, 1000, own);
        DeviceGroupRecord before;
        QVERIFY(fx.directory->getGroup(own, &before));
        const QStringList all = channelFields(before, own);
        QCOMPARE(all.size(), 2001);
        QVERIFY(all.contains("1|Big-1001|1001|1"));
        QVERIFY(all.contains("1|Big-alarm1000|1000|2"));

        GroupSetWidget dialog;
        dialog.setGroup(2, own);
        // 999 video and 999 alarm rows. Left out are video 1000 and 1001 and alarm 1000, which are
        // the three counted further down.
        QCOMPARE(dialog.channelTable()->rowCount(), 1998);
        dialog.okSlot();
        QVERIFY(fx.messages.isEmpty());
        DeviceGroupRecord saved;
        QVERIFY(fx.directory->getGroup(own, &saved));
        QCOMPARE(channelFields(saved, own), all);
        QMap<int, DeviceGroupRecord> stored;
        QVERIFY(SqlDeviceDatabase::instance()->queryGroups(stored));
        QCOMPARE(channelFields(stored.value(own), own), all);

        // A rename elsewhere in the group keeps them too.
        dialog.setGroup(2, own);
        dialog.channelTable()->item(0, 1)->setText(QStringLiteral("Porch"));
        dialog.okSlot();
        QStringList renamed = all;
        // Row 0 is video input 1, so the first entry alone changes and the other 2000 must come
        // back in the same order.
        renamed[0] = QStringLiteral("1|Porch|1|1");
        QVERIFY(fx.directory->getGroup(own, &saved));
        QCOMPARE(channelFields(saved, own), renamed);

        // Dropped into a new group: the three beyond 999 are left out, and said so.
        dialog.setGroup(1, fx.directory->newGroupId());
        std::unique_ptr<QMimeData> device(drag(4, 1, 0, "Big"));
        QVERIFY(dialog.channelTable()->dropMime(device.get()));
        QCOMPARE(dialog.channelTable()->rowCount(), 1998);
        QCOMPARE(fx.messages, QStringList(GroupChannelRules::leftOutText(3)));
        QVERIFY(fx.messages.first().startsWith(QStringLiteral("3 inputs numbered 1000 or above were left out")));
        fx.messages.clear();
        std::unique_ptr<QMimeData> one(drag(1, 1, 1000, "Big-1000"));
        QVERIFY(dialog.channelTable()->dropMime(one.get()));
        QCOMPARE(fx.messages, QStringList(GroupChannelRules::leftOutText(1)));
        fx.messages.clear();
        // This channel already has a row, so nothing is added, but its number is within the limit
        // and no message may appear.
        std::unique_ptr<QMimeData> kept(drag(1, 1, 999, "Big-999"));
        QVERIFY(dialog.channelTable()->dropMime(kept.get()));
        QVERIFY(fx.messages.isEmpty());
    }

    void groupTableListsDevicesInOrder()
    {
        ResourceFixture fx;
        fx.addDevice(1, "Low", 1, 0, 0);
        fx.addDevice(2, "High", 1, 0, 0);
        DeviceGroupRecord g;
        g.groupId = 5;
        g.name = QStringLiteral("Mixed");
        // Device 2 is entered first and its channels in the order 2, 1. The table then lists
        // device 1 first, while the channels of a device keep their stored order.
        g.channels[2] = {entry(5, "h2", 2, 2, 1), entry(5, "h1", 2, 1, 1)};
        g.channels[1] = {entry(5, "l1", 1, 1, 1)};
        fx.directory->addGroup(g);

        GroupManage page;
        TreeNodeData node;
        node.nodeType = TreeNodeData::Group;
        node.groupId = 5;
        // Selecting a node in the tree passes the group on to the table in the other half of the
        // page.
        page.groupView()->slotTreeSelect(node);
        GroupManageTable *t = page.resourceInGroup()->table();
        QCOMPARE(t->rowCount(), 3);
        QStringList rows;
        for (int r = 0; r < 3; ++r)
            rows << t->item(r, 0)->text() + t->item(r, 1)->text() + t->item(r, 2)->text();
        // The columns are the row number counted from 0, the device name and the channel name,
        // joined without a gap.
        QCOMPARE(rows, (QStringList{"0Lowl1", "1Highh2", "2Highh1"}));

        // Double click opens the dialog in modify mode.
        int runs = 0;
        // Takes the place of the modal run, which would block the test until someone closed the
        // dialog; the checks run while it would be open.
        page.groupView()->setModalRunner([&](GroupSetWidget *d) {
            ++runs;
            QCOMPARE(d->mode(), 2);
            QCOMPARE(d->nameEdit()->text(), QStringLiteral("Mixed"));
        });
        page.groupView()->slotTreeDBClick(node);
        // A second double click must open the dialog again with the group loaded afresh.
        page.groupView()->slotTreeDBClick(node);
        QCOMPARE(runs, 2);

        fx.answer = ZMessageBox::No;
        // The slot works on the node selected above. No leaves the group in the directory, and Yes
        // removes it.
        page.groupView()->slotBnCLickDelGroup();
        QVERIFY(fx.directory->getGroup(5, nullptr));
        fx.answer = ZMessageBox::Yes;
        page.groupView()->slotBnCLickDelGroup();
        QVERIFY(!fx.directory->getGroup(5, nullptr));
    }
};

QTEST_MAIN(TestGroupPages)
#include "tst_GroupPages.moc"
