/*
 * Checks that AlarmSubscribeManage lets through the alarms that were subscribed to and keeps its
 * file and memory alike. Each case starts with an empty store in a temporary folder, fills it
 * through the store's own calls or by planting rows over a second connection, and then asks the
 * filter or reads states back. reopen() drops what is in memory, so answers after it come from the
 * file. Subscriptions are named by group, device, channel and kind, and a state of -1 means there
 * is none.
 */
#include "AlarmSubscribeManage.h"
#include "StoreFileFixture.h"
#include "WeeklySchedule.h"

#include <QtTest>

namespace {

// Weekdays count from 1 for Monday, as in Qt; onlyQuarter() takes 1 off to find the day's place in
// the schedule.
const int Monday = 1;
const int Wednesday = 3;

// The number is both the map key and the record's own type, so the two cannot differ. A type given
// twice keeps the later schedule.
QMap<int, AlarmParameterRecord> params(std::initializer_list<std::pair<int, QByteArray>> list)
{
    QMap<int, AlarmParameterRecord> m;
    for (const auto &p : list)
        m.insert(p.first, AlarmParameterRecord{p.first, p.second});
    return m;
}

// Armed only in one quarter-hour of one day.
QByteArray onlyQuarter(int weekday, int quarter)
{
    QByteArray t(WeeklySchedule::Bytes, '\0');
    // A day takes 96 bytes, one per quarter-hour, and Monday is first: Wednesday's quarter 32 is
    // byte 2 * 96 + 32 = 224.
    t[(weekday - 1) * WeeklySchedule::Quarters + quarter] = char(WeeklySchedule::Armed);
    return t;
}

} // namespace

class AlarmSubscribeManageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreFileFixture> m_files;
    std::unique_ptr<AlarmSubscribeManage> m_store;

    void reopen()
    {
        // The old store must be gone before the new one opens the file; the second reset alone
        // would build the new one while the old still lived.
        m_store.reset();
        m_store.reset(new AlarmSubscribeManage(m_files->path()));
    }

private slots:
    // Runs before each test function and each data row, so no row sees what another stored.
    void init()
    {
        m_files.reset(new StoreFileFixture(QStringLiteral("db_subscribe.db")));
        m_store.reset(new AlarmSubscribeManage(m_files->path()));
    }
    void cleanup()
    {
        // The store closes its file before the folder around it is deleted.
        m_store.reset();
        m_files.reset();
    }

    // ---- The filter ------------------------------------------------------------

    void filter_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("passes");
        const QString t = QStringLiteral("2026-12-14 10:00:00");
        // These five types pass for device 99, which has no subscription at all; type 2 of the
        // same device, in the next row, does not.
        for (int type = 20; type <= 24; ++type)
            QTest::addRow("device-level %d, no subscription", type) << 99 << 1 << type << t << true;
        QTest::newRow("no subscription") << 99 << 1 << 2 << t << false;
        QTest::newRow("exact type") << 7 << 1 << 3 << t << true;
        QTest::newRow("other type of the family, exact only") << 7 << 1 << 4 << t << false;
        QTest::newRow("family parameter, first member") << 7 << 2 << 2 << t << true;
        // Parameter 1 stands for a whole family: types 2 and 49 pass with it, 51 does not. A
        // parameter such as 3 covers just its own type.
        QTest::newRow("family parameter, last member") << 7 << 2 << 49 << t << true;
        QTest::newRow("family parameter, other family") << 7 << 2 << 51 << t << false;
        QTest::newRow("alarm input under kind 2") << 7 << 1 << 5 << t << true;
        // Type 5 is looked up under kind 2. Channel 2 has only a kind 1 subscription, and its
        // family parameter does not let type 5 in although 5 lies between 2 and 49.
        QTest::newRow("alarm input, only the video channel subscribed") << 7 << 2 << 5 << t << false;
        // One enabled group is enough: group 1 has channel 3 at state 0, group 2 has it at state
        // 1.
        QTest::newRow("two groups, one disabled") << 7 << 3 << 2 << t << true;
        QTest::newRow("state 0") << 7 << 4 << 2 << t << false;
        // The quarter is hour * 4 + minute / 15: 08:14:59 gives 32 + 0, and one second later it is
        // 33, which device 8 has not armed.
        QTest::newRow("08:14:59 is quarter 32") << 8 << 1 << 2 << "2026-12-14 08:14:59" << true;
        QTest::newRow("08:15:00 is quarter 33") << 8 << 1 << 2 << "2026-12-14 08:15:00" << false;
        // A text too short to hold date and time counts as midnight. Device 9 has quarter 0 armed
        // and passes; device 8, armed in quarter 32 only, does not, though its text reads 08:14.
        QTest::newRow("short time text is quarter 0") << 9 << 1 << 2 << "08:15:00" << true;
        QTest::newRow("short time text, quarter 0 not armed") << 8 << 1 << 2 << "08:14" << false;
    }
    void filter()
    {
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(QString, time);
        QFETCH(bool, passes);
        const QByteArray all = WeeklySchedule::allArmed();
        QVERIFY(m_store->setSubscription(1, 7, 1, 1, 1, params({{3, all}})));
        QVERIFY(m_store->setSubscription(1, 7, 2, 1, 1, params({{1, all}})));
        QVERIFY(m_store->setSubscription(1, 7, 1, 2, 1, params({{5, all}})));
        QVERIFY(m_store->setSubscription(1, 7, 3, 1, 0, params({{2, all}})));
        QVERIFY(m_store->setSubscription(2, 7, 3, 1, 1, params({{2, all}})));
        QVERIFY(m_store->setSubscription(1, 7, 4, 1, 0, params({{2, all}})));
        QVERIFY(m_store->setSubscription(1, 8, 1, 1, 1, params({{2, onlyQuarter(Wednesday, 32)}})));
        QVERIFY(m_store->setSubscription(1, 9, 1, 1, 1, params({{2, onlyQuarter(Wednesday, 0)}})));
        // The weekday is handed in, so the rows do not depend on the day the tests run. The date
        // in the time text is a Monday and plays no part.
        QCOMPARE(m_store->isAlarmSubscribedOn(Wednesday, device, channel, type, time), passes);
    }

    // The weekday is the client's, not the alarm's date.
    void weekdayIsTheClients()
    {
        QVERIFY(m_store->setSubscription(1, 8, 1, 1, 1, params({{2, onlyQuarter(Wednesday, 32)}})));
        // The alarm's date is a Wednesday and its time falls into the armed quarter 32, but the
        // client's day is Monday, so it is held back.
        QVERIFY(!m_store->isAlarmSubscribedOn(Monday, 8, 1, 2, QStringLiteral("2026-12-16 08:00:00")));
    }

    void stateWithoutParametersNeverPasses()
    {
        QCOMPARE(m_store->subscriptionState(1, 7, 1, 1), -1);
        // Makes the channel's row without any parameter. The state reads 1, yet with no schedule
        // for type 2 the filter has nothing to pass it on.
        QVERIFY(m_store->setSubscriptionState(1, 7, 1, 1, 1));
        QCOMPARE(m_store->subscriptionState(1, 7, 1, 1), 1);
        QVERIFY(!m_store->isAlarmSubscribedOn(Wednesday, 7, 1, 2, QStringLiteral("2026-12-16 08:00:00")));
        reopen();
        QCOMPARE(m_store->subscriptionState(1, 7, 1, 1), 1);
    }

    // ---- The file --------------------------------------------------------------

    void roundTripKeepsEveryField()
    {
        QByteArray a = onlyQuarter(2, 5), b = onlyQuarter(6, 90);
        // Byte 600 lies in the seventh day (576 to 671). Its value differs from the rest, so a
        // schedule rebuilt from armed quarters alone would not compare equal.
        a[600] = 0x11;
        QVERIFY(m_store->setSubscription(3, 12, 4, 2, 1, params({{5, a}, {1, b}})));
        // Changing only the state must leave both parameters as they are, and not store them
        // again: two rows are counted at the end.
        QVERIFY(m_store->setSubscriptionState(3, 12, 4, 2, 0));
        reopen();
        QList<AlarmSubscribeRecord> found;
        m_store->findSubscriptions(found, 3, 12, 4, 2);
        QCOMPARE(found.size(), 1);
        const AlarmSubscribeRecord r = found.first();
        QCOMPARE(r.PDevice, 12);
        QCOMPARE(r.WayNum, 4);
        QCOMPARE(r.Type, 2);
        QCOMPARE(r.State, 0);
        QCOMPARE(r.parameters.keys(), QList<int>({1, 5}));
        QCOMPARE(r.parameters.value(5).Times, a);
        QCOMPARE(r.parameters.value(1).Times, b);
        // The key is device * 10000 + channel * 10 + kind: 12, 4 and 2 give 120042. The group is
        // not in it and is asked for separately.
        QCOMPARE(m_files->count(QStringLiteral("AlarmParameter where ChanID=120042 and PGroup=3")), 2);
    }

    void shortBlobIsMondayOnly()
    {
        // Closed while the rows are planted, so the store has to read them from the file when it
        // opens.
        m_store.reset();
        QVERIFY(m_files->raw(QStringLiteral("insert into AlarmSubscribe VALUES(1, 7, 1, 1, 1)")));
        QVERIFY(m_files->raw(QStringLiteral("insert into AlarmParameter VALUES(1, 7, 70011, 2, ?)"),
                             {QByteArray(96, char(WeeklySchedule::Armed))}));
        m_store.reset(new AlarmSubscribeManage(m_files->path()));
        const QString t = QStringLiteral("2026-12-14 23:59:00");
        // 96 bytes are one day: 23:59 on Monday is quarter 95, the last one present. The bytes
        // missing for Tuesday count as not armed.
        QVERIFY(m_store->isAlarmSubscribedOn(Monday, 7, 1, 2, t));
        QVERIFY(!m_store->isAlarmSubscribedOn(Monday + 1, 7, 1, 2, t));
    }

    void deletingAGroupAndADevice()
    {
        const QByteArray all = WeeklySchedule::allArmed();
        QVERIFY(m_store->setSubscription(1, 7, 1, 1, 1, params({{2, all}})));
        QVERIFY(m_store->setSubscription(2, 7, 2, 1, 1, params({{2, all}})));
        QVERIFY(m_store->setSubscription(2, 8, 1, 1, 1, params({{2, all}})));
        // Zeros for device, channel and kind mean the whole group. Deleting one that is not there
        // succeeds and leaves the three rows alone.
        QVERIFY(m_store->deleteSubscription(5, 0, 0, 0));  // a group the map does not hold
        QCOMPARE(m_files->count(QStringLiteral("AlarmSubscribe")), 3);
        // Takes device 7 out of groups 1 and 2 alike. Device 8 in group 2 stays until that group
        // is deleted below.
        QVERIFY(m_store->removeDevice(7));
        QCOMPARE(m_store->subscriptionState(1, 7, 1, 1), -1);
        QCOMPARE(m_store->subscriptionState(2, 7, 2, 1), -1);
        QCOMPARE(m_files->count(QStringLiteral("AlarmParameter where PDevice=7")), 0);
        QVERIFY(m_store->deleteSubscription(2, 0, 0, 0));
        QCOMPARE(m_store->subscriptionState(2, 8, 1, 1), -1);
        QCOMPARE(m_files->count(QStringLiteral("AlarmSubscribe")), 0);
    }

    // Device 7's channel 1001 would have device 8's channel 1 as its key: no
    // step on it reaches device 8's subscription; channel 999 is as any other.
    void channelAKeyCannotNameIsLeftAlone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("done");
        for (const char *step : {"subscribe", "state", "delete", "find", "filter", "load"}) {
            // Channel 999 gives 70000 + 9990 + 1 = 79991, still device 7's own range. Channel 1001
            // gives 70000 + 10010 + 1 = 80011, the very key of device 8's channel 1.
            QTest::addRow("%s 999", step) << step << 999 << true;
            QTest::addRow("%s 1001", step) << step << 1001 << false;
        }
    }
    void channelAKeyCannotNameIsLeftAlone()
    {
        QFETCH(QString, step);
        QFETCH(int, channel);
        QFETCH(bool, done);
        const QByteArray all = WeeklySchedule::allArmed();
        const QString t = QStringLiteral("2026-12-16 08:00:00");
        QVERIFY(m_store->setSubscription(1, 8, 1, 1, 1, params({{2, all}})));
        // The planted row of the load step goes into group 3, so device 8 needs a subscription
        // there for it to collide with.
        QVERIFY(m_store->setSubscription(3, 8, 1, 1, 1, params({{2, all}})));
        QVERIFY(m_store->setSubscription(1, 7, 999, 1, 1, params({{2, all}})));
        bool did = false;
        if (step == QLatin1String("subscribe")) {
            // State and type both differ from what device 8 has: had the call reached it, its
            // state would read 0 and type 3 would pass in place of type 2.
            did = m_store->setSubscription(1, 7, channel, 1, 0, params({{3, all}}));
        } else if (step == QLatin1String("state")) {
            did = m_store->setSubscriptionState(1, 7, channel, 1, 0);
        } else if (step == QLatin1String("delete")) {
            did = m_store->deleteSubscription(1, 7, channel, 1);
        } else if (step == QLatin1String("find")) {
            QList<AlarmSubscribeRecord> found;
            m_store->findSubscriptions(found, 1, 7, channel, 1);
            did = !found.isEmpty();
            QCOMPARE(m_store->subscriptionState(1, 7, channel, 1) == 1, did);
        } else if (step == QLatin1String("filter")) {
            did = m_store->isAlarmSubscribedOn(Wednesday, 7, channel, 2, t);
        } else {
            // A row a former version stored.
            QVERIFY(m_files->raw(QStringLiteral("insert into AlarmSubscribe VALUES(3, 7, 0, ?, 1)"), {channel}));
            reopen();
            // The planted row has state 0, so 0 means it was taken in; for channel 1001 the answer
            // is -1, as for a row that does not exist.
            did = m_store->subscriptionState(3, 7, channel, 1) == 0;
        }
        QCOMPARE(did, done);
        // The first pass looks at memory, the second at what the file gives after reopening. The
        // load step has reopened already.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(m_store->subscriptionState(1, 8, 1, 1), 1);
            QCOMPARE(m_store->subscriptionState(3, 8, 1, 1), 1);
            QVERIFY(m_store->isAlarmSubscribedOn(Wednesday, 8, 1, 2, t));
            QVERIFY(!m_store->isAlarmSubscribedOn(Wednesday, 8, 1, 3, t));
            // One parameter row in group 1 and one in group 3.
            QCOMPARE(m_files->count(QStringLiteral("AlarmParameter where ChanID=80011")), 2);
            if (step != QLatin1String("load"))
                reopen();
        }
    }

    // A refused write changes neither the file nor memory.
    void failedWriteLeavesFileAndMemory_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("AlarmSubscribe") << "AlarmSubscribe";
        QTest::newRow("AlarmParameter") << "AlarmParameter";
    }
    void failedWriteLeavesFileAndMemory()
    {
        QFETCH(QString, table);
        const QByteArray all = WeeklySchedule::allArmed();
        QVERIFY(m_store->setSubscription(1, 7, 1, 1, 1, params({{2, all}})));
        // The trigger makes SQLite refuse inserts into one table. In the AlarmParameter row a
        // change already made to AlarmSubscribe must be undone as well, or the state would read 0
        // after reopening.
        QVERIFY(m_files->raw(QStringLiteral("create trigger refuse before insert on %1 begin "
                                            "select raise(abort, 'refused'); end").arg(table)));
        QVERIFY(!m_store->setSubscription(1, 7, 1, 1, 0, params({{3, all}})));
        QVERIFY(m_store->isAlarmSubscribedOn(Wednesday, 7, 1, 2, QStringLiteral("2026-12-16 08:00:00")));
        QCOMPARE(m_store->subscriptionState(1, 7, 1, 1), 1);
        // A state without parameters writes only the channel row.
        QCOMPARE(m_store->setSubscriptionState(1, 7, 2, 1, 1), table != QLatin1String("AlarmSubscribe"));
        QCOMPARE(m_store->subscriptionState(1, 7, 2, 1), table == QLatin1String("AlarmSubscribe") ? -1 : 1);
        QVERIFY(m_files->raw(QStringLiteral("drop trigger refuse")));
        // Up to here memory was checked; the same answers must now come from the file.
        reopen();
        QCOMPARE(m_store->subscriptionState(1, 7, 1, 1), 1);
        QVERIFY(m_store->isAlarmSubscribedOn(Wednesday, 7, 1, 2, QStringLiteral("2026-12-16 08:00:00")));
        QCOMPARE(m_store->subscriptionState(1, 7, 2, 1), table == QLatin1String("AlarmSubscribe") ? -1 : 1);
    }
};

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(AlarmSubscribeManageTest)
#include "tst_AlarmSubscribeManage.moc"
