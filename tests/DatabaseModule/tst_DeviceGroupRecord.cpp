/*
 * Checks how a group's channels are picked by device and kind. A fixed group of two devices is
 * queried with each combination of interest, and the result is reduced to device and channel
 * pairs, compared in order.
 */
#include "DeviceGroupRecord.h"

#include <QtTest>

using Keys = QList<QPair<int, int>>;

namespace {

// The group number 7 matches the one set in group(); style is what the kind argument selects on.
GroupChannelRecord entry(int device, int channel, int style)
{
    GroupChannelRecord c;
    c.myGroup = 7;
    c.myDevice = device;
    c.waynum = channel;
    c.style = style;
    return c;
}

// Device 3: video 1, 2 and alarm input 1; device 9: video 4.
DeviceGroupRecord group()
{
    DeviceGroupRecord g;
    g.groupId = 7;
    g.channels[3] = {entry(3, 1, 1), entry(3, 2, 1), entry(3, 1, 2)};
    g.channels[9] = {entry(9, 4, 1)};
    return g;
}

// The style is dropped, so video 1 and alarm input 1 of device 3 both show as {3, 1}, which is why
// that pair can appear twice.
QList<QPair<int, int>> keys(const QList<GroupChannelRecord> &list)
{
    QList<QPair<int, int>> out;
    for (const GroupChannelRecord &c : list)
        out.append({c.myDevice, c.waynum});
    return out;
}

} // namespace

class tst_DeviceGroupRecord : public QObject
{
    Q_OBJECT
private slots:
    void appendChannels_data();
    void appendChannels();
    void appendChannelsEmptiesTheList();
};

void tst_DeviceGroupRecord::appendChannels_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Keys>("expected");
    QTest::newRow("one device, every kind") << 3 << 0 << Keys{{3, 1}, {3, 2}, {3, 1}};
    QTest::newRow("one device, video") << 3 << 1 << Keys{{3, 1}, {3, 2}};
    QTest::newRow("one device, alarm inputs") << 3 << 2 << Keys{{3, 1}};
    QTest::newRow("every device, video") << 0 << 1 << Keys{{3, 1}, {3, 2}, {9, 4}};
    QTest::newRow("negative device means every device") << -1 << 0 << Keys{{3, 1}, {3, 2}, {3, 1}, {9, 4}};
    QTest::newRow("device outside the group") << 5 << 0 << Keys{};
    QTest::newRow("kind nobody has") << 0 << 3 << Keys{};
}

void tst_DeviceGroupRecord::appendChannels()
{
    QFETCH(int, device);
    QFETCH(int, kind);
    // The alias is needed here: the comma in QPair<int, int> would split the macro's arguments.
    QFETCH(Keys, expected);
    QList<GroupChannelRecord> out;
    group().appendChannels(device, kind, out);
    QCOMPARE(keys(out), expected);
}

void tst_DeviceGroupRecord::appendChannelsEmptiesTheList()
{
    // Starts with a leftover record. An empty group asked for everything must still clear it.
    QList<GroupChannelRecord> out{entry(1, 1, 1)};
    DeviceGroupRecord().appendChannels(0, 0, out);
    QVERIFY(out.isEmpty());
}

QTEST_APPLESS_MAIN(tst_DeviceGroupRecord)
#include "tst_DeviceGroupRecord.moc"
