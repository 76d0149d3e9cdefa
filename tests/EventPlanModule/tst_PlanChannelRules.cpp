/*
 * Checks that ticked or subscribed channels are cut down to those a key can name, and that the
 * number dropped is reported. One test hands nodes straight to ChannelPickRules::nameable; the
 * other lets SubscriptionScope::targets widen a single node over the tree that groups() builds.
 * Both are data driven around the border between channel 999, which is kept, and channel 1000,
 * which is not.
 */
#include "ChannelPickRules.h"
#include "SubscriptionScope.h"

#include <QtTest>

namespace {

TreeNodeData node(int device, int channel, int kind)
{
    TreeNodeData n;
    n.nodeType = kind;
    n.groupId = 1;
    n.deviceId = device;
    n.channel = channel;
    return n;
}

// Group 1 holds device 7's inputs 998 to 1001 of both kinds and device 8's
// input 1 (whose key device 7's input 1001 would take).
QMap<int, DeviceTreeGroup> groups()
{
    DeviceTreeGroup g;
    g.groupId = 1;
    for (int kind : {1, 2}) {
        // Two numbers on each side of the border. Both kinds go into the same list of a device, so
        // a scope that ignored the kind would return channels twice.
        for (int n = 998; n <= 1001; ++n)
            g.channels[7].append({1, QString::number(n), 7, n, kind});
        g.channels[8].append({1, QStringLiteral("1"), 8, 1, kind});
    }
    return {{1, g}};
}

} // namespace

// Which channels a plan or a subscription may take: those a key names.
class tst_PlanChannelRules : public QObject
{
    Q_OBJECT

private slots:
    void tickedChannelsAKeyCannotNameAreLeftOut_data()
    {
        QTest::addColumn<QList<TreeNodeData>>("ticked");
        QTest::addColumn<QList<TreeNodeData>>("kept");
        QTest::newRow("channel 999") << QList<TreeNodeData>{node(7, 999, 1), node(8, 1, 1)}
                                     << QList<TreeNodeData>{node(7, 999, 1), node(8, 1, 1)};
        QTest::newRow("channel 1000") << QList<TreeNodeData>{node(7, 1000, 1), node(8, 1, 1)}
                                      << QList<TreeNodeData>{node(8, 1, 1)};
        QTest::newRow("alarm inputs 999 to 1001")
            << QList<TreeNodeData>{node(7, 999, 2), node(7, 1000, 2), node(7, 1001, 2)}
            << QList<TreeNodeData>{node(7, 999, 2)};
    }
    void tickedChannelsAKeyCannotNameAreLeftOut()
    {
        QFETCH(QList<TreeNodeData>, ticked);
        QFETCH(QList<TreeNodeData>, kept);
        // Starts at a count that no row expects, so a call that leaves it unwritten fails the next
        // checks.
        int leftOut = -1;
        QCOMPARE(ChannelPickRules::nameable(ticked, &leftOut), kept);
        QCOMPARE(leftOut, ticked.size() - kept.size());
        const QString text = ChannelPickRules::leftOutText(leftOut);
        QCOMPARE(text.isEmpty(), leftOut == 0);
        // The space after the number keeps a count of 1 from passing for 10 or more.
        if (leftOut > 0)
            QVERIFY2(text.startsWith(QString::number(leftOut) + QLatin1Char(' ')), qPrintable(text));
    }

    void subscriptionScopeLeavesOutWhatAKeyCannotName_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("this channel 999") << int(SubscriptionScope::ThisChannel) << 999 << 1 << QList<int>{999} << 0;
        QTest::newRow("this channel 1000") << int(SubscriptionScope::ThisChannel) << 1000 << 1 << QList<int>{} << 1;
        // Device 7 gives 998 and 999 and device 8 gives 1, while 1000 and 1001 are the two left
        // out. The alarm inputs with the same numbers are neither listed nor counted.
        QTest::newRow("same group") << int(SubscriptionScope::SameGroup) << 998 << 1 << QList<int>{998, 999, 1}
                                    << 2;
        QTest::newRow("same device, alarm inputs") << int(SubscriptionScope::SameDevice) << 999 << 2
                                                   << QList<int>{998, 999} << 2;
    }
    void subscriptionScopeLeavesOutWhatAKeyCannotName()
    {
        QFETCH(int, scope);
        QFETCH(int, channel);
        QFETCH(int, kind);
        QFETCH(QList<int>, channels);
        QFETCH(int, leftOut);
        int left = -1;
        QList<int> got;
        for (const SubscriptionScope::Target &t :
             SubscriptionScope::targets(SubscriptionScope::Scope(scope), node(7, channel, kind), groups(), &left))
            got.append(t.channel);
        // Compares the order of the targets as well as their numbers.
        QCOMPARE(got, channels);
        QCOMPARE(left, leftOut);
    }
};

// No widget is made here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_PlanChannelRules)
#include "tst_PlanChannelRules.moc"
