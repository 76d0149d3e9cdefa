/*
 * Checks the store of alarm plans against a real database file, and what a plan does when an alarm
 * fires it. A plan is built in the store's edit state, then written by addPlan or modifyPlan;
 * reopening the store on the same file tells what was saved from what was only in memory.
 * Everything a fired plan asks of the outside goes through a set of link functions, which here
 * write into one shared record. Failures are forced with database triggers. The last tests send
 * device answers through the bridge port and look at what its listeners receive.
 */
#include "ChannelKey.h"
#include "BridgeTestSupport.h"
#include "CCommon.h"
#include "CCommonEventPlanBridge.h"
#include "DEVICENOTICE.h"
#include "LogicBlock.h"
#include "LogicMdlCodes.h"
#include "EventPlanManage.h"
#include "FakeEventPlanBridge.h"
#include "PlanAlarmPopup.h"
#include "StoreFileFixture.h"
#include "TvWallWindowRecords.h"
#include "Utf8Text.h"

#include <QtTest>

namespace {

// Weekdays count from Monday as 1, so this day's 96 quarter-hours start at byte (3 - 1) * 96 = 192
// of the schedule.
const int Wednesday = 3;
// The last second of quarter 32, which runs from 08:00 up to but not including 08:15.
const char InSchedule[] = "2026-12-16 08:14:59";

// What a fired plan asked of the world outside the store.
struct Recorded
{
    QList<QPair<int, int>> splits;             // window count, decoder
    QList<QPair<int, QList<int>>> pollings;    // decoder, channel numbers - 1 of the windows
    // One entry for each window, in the order of the pollings and without a division between them.
    QList<int> pollingMarks;
    QList<QList<int>> tasks;                   // level, wall, dwell, key
    QStringList popups;
    int resyncs = 0;
};

// Stands in for the alarm window and writes each call as one line of text. The list belongs to the
// caller and must outlive the popup.
class RecordingPopup : public PlanAlarmPopup
{
public:
    explicit RecordingPopup(QStringList *log) : m_log(log) {}
    void showPlanAlarm(int planId, const QString &timeText, int type, const QString &name) override
    {
        m_log->append(QStringLiteral("%1 %2 %3 %4").arg(planId).arg(timeText).arg(type).arg(name));
    }

private:
    QStringList *m_log;
};

// The functions keep the bare pointer r, so the record has to stay at the same address for as long
// as a store uses these links.
EventPlanLinks recordingLinks(Recorded *r)
{
    EventPlanLinks l;
    l.getDevice = [](int id, DeviceDBInfo &out) {
        out.deviceId = id;
        out.ip = QStringLiteral("10.0.0.%1").arg(id);
        out.port = 8000 + id;
        out.user = QStringLiteral("admin");
        out.passwd = QStringLiteral("pw%1").arg(id);
        // The id chooses the model, and with it the way a TV-wall target is served: 10 to 19 get a
        // wall task, 5 to 9 a split and a polling, 20 to 29 nothing. Other ids leave the model
        // text untouched.
        if (id >= 10 && id < 20)
            out.devstyle = QStringLiteral("DCM2207-A");
        else if (id >= 5 && id < 10)
            out.devstyle = QStringLiteral("KQ_DCM_5514-B");
        else if (id >= 20 && id < 30)
            out.devstyle = QStringLiteral("OTHER");
        // Ids from 100 up count as unknown devices, even though the fields have been filled in.
        return id < 100;
    };
    l.channelName = [](int device, int channel, int) { return QStringLiteral("cam %1-%2").arg(device).arg(channel); };
    l.setDecoderSplit = [r](int count, int decoder) { r->splits.append({count, decoder}); };
    // The callee owns the block it is handed: it reads what the test needs and then frees it.
    l.startDecodePolling = [r](void *block, int decoder) {
        auto *d = static_cast<DecodePollingData *>(block);
        QList<int> channels;
        // Only the windows in use are read, each through its first source.
        for (int k = 0; k < d->usedWindows(); ++k) {
            channels.append(d->windows[k].sources[0].channel);
            r->pollingMarks.append(d->windows[k].linkageMark);
        }
        r->pollings.append({decoder, channels});
        // Must come after the last read of d, which points into the same block.
        LogicBlock::FreeBlock(block);
    };
    // A wall number that shows its decoder, such as 1200 for decoder 12, lets a recorded task be
    // traced back to its target.
    l.wallOfDecoder = [](int decoder) { return decoder * 100; };
    // Only the first channel key is kept; value(0) gives 0 for an empty list instead of failing.
    l.addTvWallTask = [r](int level, int wall, int dwell, const QList<int> &keys) {
        r->tasks.append({level, wall, dwell, keys.value(0)});
    };
    // A fixed weekday keeps the firing tests independent of the day they are run on.
    l.weekday = [] { return Wednesday; };
    l.resyncWallScenes = [r] { ++r->resyncs; };
    return l;
}

// The key packs device, channel and a last digit: device 7, channel 1 and digit 1 give 70011. The
// tests write such keys out as plain numbers.
EPChannelRecord source(int planId, int device, int num, int type)
{
    EPChannelRecord s;
    s.parentSN = planId;
    s.DeviceId = device;
    s.Num = num;
    s.AlarmType = type;
    s.ChannelId = ChannelKey::MakeChannelKey(device, num, 1);
    return s;
}

} // namespace

class EventPlanManageTest : public QObject
{
    Q_OBJECT

private:
    // The store is never handed this port, yet answers sent through it reach the store, as the
    // polling test shows.
    FakeEventPlanBridge m_port;
    std::unique_ptr<StoreFileFixture> m_files;
    std::unique_ptr<EventPlanManage> m_store;
    Recorded m_rec;

    void reopen()
    {
        // The old store has to be gone before the new one opens the file. A single reset(new ...)
        // would build the second store while the first was still alive.
        m_store.reset();
        m_store.reset(new EventPlanManage(m_files->path(), recordingLinks(&m_rec)));
    }

    // A plan armed all Wednesday, built through the edit state as the wizard does.
    int savePlan(const QString &name, int level, int active, QList<EPChannelRecord> sources,
                 int linkedChannels = 0)
    {
        // Clears what the previous plan left in the edit state. Nothing is written here: the
        // caller adds push targets if it needs them and then calls addPlan.
        m_store->resetEditState();
        // Gives the new plan its id, which the sources and links below need as their parent.
        const int id = m_store->getEditPlanId();
        EventPlanRecord p;
        // Starts from the record in the edit state, so the fields not set below keep the values
        // held there.
        m_store->getEditPlan(p);
        Utf8Text::copy(p.Name, name);
        Utf8Text::copy(p.Description, name + QStringLiteral(" note"));
        p.Level = level;
        p.Active = active;
        // The plan takes the type of its first source; with an empty list, value(0) supplies a
        // default record.
        p.AlarmType = sources.value(0).AlarmType;
        // Fills Wednesday only. The reset left the other six days at zero, so the plan is not
        // armed on them.
        std::memset(p.Time + (Wednesday - 1) * 96, WeeklySchedule::Armed, 96);
        m_store->setEditPlan(p);
        // Callers pass 0 as the plan, since the id is not known until the edit state has given it
        // out.
        for (EPChannelRecord &s : sources)
            s.parentSN = id;
        m_store->setEditSources(sources);
        QList<EPLinkChannelRecord> links;
        // The linked channels are 1, 2 and so on of device 3, a device that the tests do not use
        // as an alarm source.
        for (int i = 0; i < linkedChannels; ++i) {
            EPLinkChannelRecord l;
            l.parentSN = id;
            l.DeviceId = 3;
            l.Num = i + 1;
            l.ChannelId = ChannelKey::MakeChannelKey(3, i + 1, 1);
            l.Link = 3;
            links.append(l);
        }
        m_store->setEditLinkChannels(links);
        return id;
    }

private slots:
    void init()
    {
        // Assigned in place, so the address captured by the link functions stays valid from one
        // test to the next.
        m_rec = Recorded();
        m_files.reset(new StoreFileFixture(QStringLiteral("db_eventplan.db")));
        m_store.reset(new EventPlanManage(m_files->path(), recordingLinks(&m_rec)));
    }
    void cleanup()
    {
        // The store goes first because it works on the file that the fixture owns.
        m_store.reset();
        m_files.reset();
    }

    // ---- Store ---------------------------------------------------------------------

    void firstIdsAreFixed()
    {
        const int id = savePlan(QStringLiteral("A"), 1, 1, {source(0, 7, 1, 3)}, 1);
        // Push targets are kept under a channel key, not under a source record, and are set after
        // savePlan because that begins with a reset.
        m_store->setEditSlaveTargets(70011, {5});
        m_store->setEditTvTargets(70011, {12}, {30});
        QVERIFY(m_store->addPlan());
        // In an empty file the plan, its source and its link each start at 50000, while both kinds
        // of push start at 50001.
        QCOMPARE(id, 50000);
        QList<EPChannelRecord> sources;
        m_store->getPlanChannels(id, sources);
        QCOMPARE(sources.value(0).ID, 50000);
        QList<EPLinkChannelRecord> links;
        QCOMPARE(m_store->getLinkChannels(id, links), 1);
        QCOMPARE(links.value(0).ID, 50000);
        QCOMPARE(m_store->slavePushes().value(0).ID, 50001);
        QCOMPARE(m_store->tvPushes().value(0).ID, 50001);
    }

    // Once the highest id has reached 100000, a new one must come from 1 to 49999 and miss those
    // in use, here 3. The draws are not saved, so they may repeat among themselves.
    void idsPast100000AreDrawnBelow50000()
    {
        // Closed while the rows are put in behind its back; the store opened afterwards reads them
        // from the file.
        m_store.reset();
        for (int id : {3, 100000})
            QVERIFY(m_files->raw(QStringLiteral("insert into EventPlan VALUES(?, 'x', 3, 0, null, 1, '')"), {id}));
        reopen();
        for (int i = 0; i < 20; ++i) {
            const int id = m_store->newPlanId();
            QVERIFY2(id >= 1 && id < 50000 && id != 3, qPrintable(QString::number(id)));
        }
    }

    void roundTripKeepsEveryField()
    {
        EPChannelRecord s = source(0, 7, 2, 51);
        s.LinkOut[0] = 11;
        s.LinkOut[1] = 12;
        s.Times[0] = 13;
        s.Times[1] = 14;
        // The umlauts take two bytes each in UTF-8, so a wrong conversion on the way in or out
        // would change the name.
        const int id = savePlan(QStringLiteral("Gate ÄÖ"), 2, 1, {s}, 2);
        m_store->setEditSlaveTargets(70021, {5, 6});
        // Targets and dwell times are matched by position: 15 goes with 40.
        m_store->setEditTvTargets(70021, {12, 15}, {25, 40});
        QVERIFY(m_store->addPlan());
        reopen();
        EventPlanRecord p;
        // getPlan finds the plan by the id set in the record and fills in the rest; 0 means it was
        // found.
        p.ID = id;
        QCOMPARE(m_store->getPlan(p), 0);
        QCOMPARE(Utf8Text::read(p.Name), QStringLiteral("Gate ÄÖ"));
        QCOMPARE(Utf8Text::read(p.Description), QStringLiteral("Gate ÄÖ note"));
        QCOMPARE(p.Level, 2);
        QCOMPARE(p.Active, 1);
        QCOMPARE(p.AlarmType, 51);
        // The first quarter of Wednesday is armed and the first of Thursday is not, so the
        // schedule has neither shifted nor spread.
        QCOMPARE(int(p.Time[2 * 96]), int(WeeklySchedule::Armed));
        QCOMPARE(int(p.Time[3 * 96]), 0);
        QList<EPChannelRecord> sources;
        m_store->getPlanChannels(id, sources);
        QCOMPARE(sources.size(), 1);
        QCOMPARE(sources[0].ChannelId, 70021);
        QCOMPARE(sources[0].DeviceId, 7);
        QCOMPARE(sources[0].Num, 2);
        QCOMPARE(sources[0].AlarmType, 51);
        QCOMPARE(sources[0].LinkOut[1], 12);
        QCOMPARE(sources[0].Times[0], 13);
        QList<EPLinkChannelRecord> links;
        QCOMPARE(m_store->getLinkChannels(id, links), 2);
        QCOMPARE(links[1].Num, 2);
        QCOMPARE(links[1].Link, 3);
        const EPLinkSlaveRecord slave = m_store->slavePushes().value(0);
        QCOMPARE(slave.PID, id);
        QCOMPARE(slave.DeviceId, 7);
        QCOMPARE(slave.SlaveId[1], 6);
        const EPLinkTvRecord tv = m_store->tvPushes().value(0);
        QCOMPARE(tv.TvId[1], 15);
        QCOMPARE(tv.Time[1], 40);
        QVERIFY(m_store->isPlanNameUsed(QStringLiteral("Gate ÄÖ"), 0));
        // The second argument names a plan to leave out, so a plan being edited does not clash
        // with its own name.
        QVERIFY(!m_store->isPlanNameUsed(QStringLiteral("Gate ÄÖ"), id));
        QVERIFY(m_store->isSourceUsed(70021, 51));
    }

    // The name cut never splits a character.
    void longNameIsCutOnACharacter()
    {
        m_store.reset();
        const QString name = QString(150, QChar(0x00C4));  // 300 bytes of two-byte characters
        // Written straight into the table, so the long text meets the store only when it is read.
        QVERIFY(m_files->raw(QStringLiteral("insert into EventPlan VALUES(1, ?, 3, 0, null, 1, ?)"), {name, name}));
        reopen();
        EventPlanRecord p;
        p.ID = 1;
        QCOMPARE(m_store->getPlan(p), 0);
        // 127 characters take 254 bytes; one byte more would be the first half of the next
        // character.
        QCOMPARE(Utf8Text::read(p.Name), QString(127, QChar(0x00C4)));
        QCOMPARE(Utf8Text::read(p.Description), QString(127, QChar(0x00C4)));
    }

    void removeDeviceKeepsAlarmInputPushes()
    {
        QList<EPChannelRecord> sources = {source(0, 7, 1, 3), source(0, 8, 1, 3)};
        const int id = savePlan(QStringLiteral("A"), 0, 1, sources, 0);
        // Gives channels 1 to 4 a TV push each, under the keys 70011 to 70041.
        for (int n = 1; n <= 4; ++n)
            m_store->setEditTvTargets(ChannelKey::MakeChannelKey(7, n, 1), {12}, {20});
        m_store->setEditSlaveTargets(ChannelKey::MakeChannelKey(7, 4, 1), {5});
        // The same device and channel as 70011 but with last digit 2, so the key is 70012. This is
        // the push that has to survive.
        m_store->setEditSlaveTargets(ChannelKey::MakeChannelKey(7, 1, 2), {5});
        m_store->setEditSlaveTargets(ChannelKey::MakeChannelKey(8, 1, 1), {7});
        QVERIFY(m_store->addPlan());
        // The second argument is the number of channels, so the keys 70011 to 70041 are dropped
        // from both push tables.
        QVERIFY(m_store->removeDevice(7, 4));
        reopen();
        QList<EPChannelRecord> left;
        m_store->getPlanChannels(id, left);
        // The plan itself stays, with the one source that belongs to device 8.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].DeviceId, 8);
        QCOMPARE(m_store->tvPushes().size(), 0);
        QList<int> keys;
        for (const EPLinkSlaveRecord &s : m_store->slavePushes())
            keys.append(s.ChannelId);
        QCOMPARE(keys, QList<int>({70012, 80011}));
    }

    // Device 7's channel 1001 would have device 8's channel 1 as its key.
    void removeDeviceOfManyChannelsKeepsTheNextDevicesPushes()
    {
        savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 1, 3)}, 0);
        // Channel 999 gives 79991, the last key that still falls within device 7's numbers.
        m_store->setEditTvTargets(ChannelKey::MakeChannelKey(7, 999, 1), {12}, {20});
        m_store->setEditTvTargets(ChannelKey::MakeChannelKey(8, 1, 1), {12}, {21});
        m_store->setEditSlaveTargets(ChannelKey::MakeChannelKey(7, 999, 1), {5});
        m_store->setEditSlaveTargets(ChannelKey::MakeChannelKey(8, 1, 1), {7});
        QVERIFY(m_store->addPlan());
        // The count goes past 999 on purpose. Channel 1001 works out as 70000 + 10010 + 1 = 80011,
        // so removing by computed key alone would also delete device 8's push.
        QVERIFY(m_store->removeDevice(7, 1200));
        reopen();
        QList<int> tvKeys;
        for (const EPLinkTvRecord &t : m_store->tvPushes())
            tvKeys.append(t.ChannelId);
        QCOMPARE(tvKeys, QList<int>{80011});
        QList<int> slaveKeys;
        for (const EPLinkSlaveRecord &l : m_store->slavePushes())
            slaveKeys.append(l.ChannelId);
        QCOMPARE(slaveKeys, QList<int>{80011});
    }

    // A plan is saved whole or not at all.
    void failedInsertLeavesFileAndMemory_data()
    {
        // One row for each table a save writes to, so the failure comes at a different point of
        // the save each time.
        QTest::addColumn<QString>("table");
        for (const char *t : {"EventPlan", "EPChannel", "EPLinkChannel", "EPLinkSlave", "EPLinkTv"})
            QTest::newRow(t) << t;
    }
    void failedInsertLeavesFileAndMemory()
    {
        QFETCH(QString, table);
        // Lets every statement through except an insert into the chosen table, which it aborts.
        QVERIFY(m_files->raw(QStringLiteral("create trigger refuse before insert on %1 begin "
                                            "select raise(abort, 'refused'); end").arg(table)));
        // With a source, a link and both kinds of push, the plan has something to insert into all
        // five tables, so the trigger is sure to be hit.
        const int id = savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 1, 3)}, 1);
        m_store->setEditSlaveTargets(70011, {5});
        m_store->setEditTvTargets(70011, {12}, {20});
        QVERIFY(!m_store->addPlan());
        QList<EventPlanRecord> plans;
        // getPlans reports an empty store as -1, not as 0.
        QCOMPARE(m_store->getPlans(plans), -1);
        QCOMPARE(m_store->findPlanForAlarm(7, 1, 3), -1);
        QVERIFY(m_store->slavePushes().isEmpty());
        QVERIFY(m_store->tvPushes().isEmpty());
        QCOMPARE(m_store->currentEditPlanId(), id);  // the wizard can try again
        QVERIFY(m_files->raw(QStringLiteral("drop trigger refuse")));
        // Counted in the file itself: rows inserted before the refused one must have been rolled
        // back.
        for (const char *t : {"EventPlan", "EPChannel", "EPLinkChannel", "EPLinkSlave", "EPLinkTv"})
            QCOMPARE(m_files->count(QLatin1String(t)), 0);
        // The same edit state is saved again without being rebuilt, which works only if the
        // failure left it whole.
        QVERIFY(m_store->addPlan());
        QCOMPARE(m_files->count(QStringLiteral("EventPlan")), 1);
    }

    void failedModifyKeepsThePlan()
    {
        const int id = savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 1, 3)});
        QVERIFY(m_store->addPlan());
        // Loads the saved plan into the edit state. The source of device 9 then replaces that of
        // device 7 there, not yet in the plan that is used for alarms.
        m_store->startModify(id);
        m_store->setEditSources({source(id, 9, 1, 3)});
        QVERIFY(m_files->raw(QStringLiteral("create trigger refuse before insert on EPChannel begin "
                                            "select raise(abort, 'refused'); end")));
        QVERIFY(!m_store->modifyPlan());
        // After the refusal alarms still find the old source, so memory may take over the new one
        // only once the file has accepted it.
        QCOMPARE(m_store->findPlanForAlarm(7, 1, 3), id);
        QCOMPARE(m_store->findPlanForAlarm(9, 1, 3), -1);
        QVERIFY(m_files->raw(QStringLiteral("drop trigger refuse")));
        // The edited source is still in the edit state, so the second attempt needs no new input.
        QVERIFY(m_store->modifyPlan());
        QCOMPARE(m_store->editMode(), int(EventPlanManage::EditSaved));
        // Reads the plan back from the file, to show that the change was not made in memory alone.
        reopen();
        QCOMPARE(m_store->findPlanForAlarm(9, 1, 3), id);
        QCOMPARE(m_store->findPlanForAlarm(7, 1, 3), -1);
    }

    // A refused delete keeps the plan and leaves no transaction open.
    void failedDeleteKeepsThePlan()
    {
        const int id = savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 1, 3)});
        QVERIFY(m_store->addPlan());
        // Refuses the delete on the plan's own table.
        QVERIFY(m_files->raw(QStringLiteral("create trigger refuse before delete on EventPlan begin "
                                            "select raise(abort, 'refused'); end")));
        QCOMPARE(m_store->deletePlan(id), -1);
        QCOMPARE(m_store->findPlanForAlarm(7, 1, 3), id);
        QVERIFY(m_files->raw(QStringLiteral("drop trigger refuse")));
        savePlan(QStringLiteral("B"), 0, 1, {source(0, 8, 1, 3)});
        // SQLite cannot begin a transaction inside another, so this save would fail if the refused
        // delete had left one open.
        QVERIFY(m_store->addPlan());
        QCOMPARE(m_store->deletePlan(id), 0);
        reopen();
        QCOMPARE(m_store->findPlanForAlarm(7, 1, 3), -1);
        QVERIFY(m_store->findPlanForAlarm(8, 1, 3) != -1);
    }

    void resetClearsTheSchedule()
    {
        EventPlanRecord p;
        // No byte is left at zero, so any part the reset missed would show up in the comparison.
        std::memset(p.Time, 0xAF, sizeof(p.Time));
        m_store->setEditPlan(p);
        m_store->resetEditState();
        QCOMPARE(m_store->getEditSchedule(), QByteArray(WeeklySchedule::Bytes, '\0'));
        // -1 means that no plan is being edited; the next getEditPlanId gives out an id again.
        QCOMPARE(m_store->currentEditPlanId(), -1);
    }

    // ---- Firing ----------------------------------------------------------------------

    void firing_data()
    {
        // Each row is one alarm sent to the same four plans. Whether it fires and which level it
        // reports are separate results and differ in several rows.
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("fires");
        QTest::addColumn<int>("level");
        // The plan's source is channel 1, yet an alarm of type 22 on channel 3 fires it: for this
        // type the device alone has to match.
        QTest::newRow("offline on another channel") << 7 << 3 << 22 << InSchedule << true << 1;
        // For type 24 a different channel keeps the plan from firing, but the level is still
        // looked up by device and gives 2.
        QTest::newRow("type 24 needs the channel, level does not") << 7 << 3 << 24 << InSchedule << false << 2;
        QTest::newRow("switched-off plan keeps its level") << 8 << 1 << 3 << InSchedule << false << 0;
        // One second after the armed quarter: 08:15:00 already belongs to quarter 33. The level
        // does not depend on the time.
        QTest::newRow("outside the quarter-hours") << 9 << 1 << 3 << "2026-12-16 08:15:00" << false << 3;
        QTest::newRow("inside the quarter-hours") << 9 << 1 << 3 << InSchedule << true << 3;
        // With no plan for the channel the level is -1, which keeps it apart from level 0, a valid
        // one.
        QTest::newRow("no source") << 9 << 2 << 3 << InSchedule << false << -1;
    }
    void firing()
    {
        QFETCH(int, device);
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(QString, time);
        QFETCH(bool, fires);
        QFETCH(int, level);
        savePlan(QStringLiteral("offline"), 1, 1, {source(0, 7, 1, 22)});
        // Decoder 12 is of the model that gets a wall task, so every plan that fires leaves an
        // entry in tasks.
        m_store->setEditTvTargets(70011, {12}, {20});
        QVERIFY(m_store->addPlan());
        savePlan(QStringLiteral("24"), 2, 1, {source(0, 7, 1, 24)});
        m_store->setEditTvTargets(70011, {12}, {20});
        QVERIFY(m_store->addPlan());
        savePlan(QStringLiteral("off"), 0, 0, {source(0, 8, 1, 3)});
        m_store->setEditTvTargets(80011, {12}, {20});
        QVERIFY(m_store->addPlan());
        // Its id is kept because this plan is narrowed down to a single quarter-hour below.
        const int quarterPlan = savePlan(QStringLiteral("quarter"), 3, 1, {source(0, 9, 1, 3)});
        m_store->setEditTvTargets(90011, {12}, {20});
        QVERIFY(m_store->addPlan());
        // Only quarter 32 of Wednesday is armed for the last plan.
        m_store->startModify(quarterPlan);
        // Replaces the whole week, including the Wednesday that savePlan armed. The one armed byte
        // is at 2 * 96 + 32 = 224.
        QByteArray t(WeeklySchedule::Bytes, '\0');
        t[(Wednesday - 1) * 96 + 32] = char(WeeklySchedule::Armed);
        m_store->setEditSchedule(t);
        QVERIFY(m_store->modifyPlan());

        m_store->handleAlarm(device, channel, type, time);
        // The four plans share one record, so it is the choice of alarm that decides which of them
        // could have added a task.
        QCOMPARE(!m_rec.tasks.isEmpty(), fires);
        QCOMPARE(m_store->getAlarmLevel(type, device, channel), level);
    }

    void pushTargets()
    {
        savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 1, 3)}, 0);
        // The zeros are empty places. The TV list gives a task for 12 only, and none for 15 behind
        // the gap.
        m_store->setEditTvTargets(70011, {12, 0, 15}, {30, 0, 40});
        // In the sub-station list the gaps are passed over, so both 5 and 7 are served.
        m_store->setEditSlaveTargets(70011, {0, 5, 0, 7});
        QVERIFY(m_store->addPlan());
        m_store->handleAlarm(7, 1, 3, QLatin1String(InSchedule));
        // The task holds level 0, wall 1200 for decoder 12, a dwell of 30 and the key of the
        // pushed channel.
        QCOMPARE(m_rec.tasks, QList<QList<int>>({{0, 1200, 30, 70011}}));
        QCOMPARE(m_rec.splits, (QList<QPair<int, int>>{{1, 5}, {1, 7}}));
        // Windows opened on a sub-station carry the linkage mark, here one for each of the two
        // decoders.
        QCOMPARE(m_rec.pollingMarks, QList<int>({1, 1}));
        QVERIFY(m_rec.popups.isEmpty());
    }

    // A sub-station target shows every channel any plan pushes to it.
    void twoPlansShareASubStation()
    {
        savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 1, 3)});
        m_store->setEditSlaveTargets(70011, {5});
        QVERIFY(m_store->addPlan());
        savePlan(QStringLiteral("B"), 0, 1, {source(0, 8, 1, 3)});
        // The push names channel 3 of device 8 while the plan's source is channel 1: what is shown
        // need not be what raised the alarm.
        m_store->setEditSlaveTargets(80031, {5});
        QVERIFY(m_store->addPlan());
        // Only plan B fires, but decoder 5 must go on showing plan A's channel, so it is split
        // into two windows.
        m_store->handleAlarm(8, 1, 3, QLatin1String(InSchedule));
        QCOMPARE(m_rec.splits, (QList<QPair<int, int>>{{2, 5}}));
        // Channel numbers are recorded less 1: 70011 gives 0 and 80031 gives 2.
        QCOMPARE(m_rec.pollings, (QList<QPair<int, QList<int>>>{{5, {0, 2}}}));
    }

    // KQ_DCM_5514 TV-wall targets get one window, without the linkage mark; other models nothing.
    void tvWallOfOtherModels()
    {
        savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 4, 3)});
        // One target for each case: 6 is a KQ_DCM_5514, 21 is another model, and 500 is a device
        // the lookup does not know.
        m_store->setEditTvTargets(70041, {6, 21, 500}, {30, 30, 30});
        QVERIFY(m_store->addPlan());
        m_store->handleAlarm(7, 4, 3, QLatin1String(InSchedule));
        QCOMPARE(m_rec.splits, (QList<QPair<int, int>>{{1, 6}}));
        // Channel 4 of the key 70041 is recorded as 3.
        QCOMPARE(m_rec.pollings, (QList<QPair<int, QList<int>>>{{6, {3}}}));
        QCOMPARE(m_rec.pollingMarks, QList<int>({0}));
        QVERIFY(m_rec.tasks.isEmpty());
    }

    void popupPlaysLinkedChannels()
    {
        // The factory has to be in place before the store is built, which is why the store from
        // init is replaced.
        EventPlanManage::setPopupFactory([this] { return new RecordingPopup(&m_rec.popups); });
        m_store.reset();
        m_store.reset(new EventPlanManage(m_files->path(), recordingLinks(&m_rec)));
        // Taken out again straight away, so stores built by later tests do not get a popup that
        // writes into this record. The popup still works below, so the store does not need the
        // factory when an alarm comes.
        EventPlanManage::setPopupFactory(nullptr);
        const int id = savePlan(QStringLiteral("A"), 0, 1, {source(0, 7, 2, 3)}, 1);
        QVERIFY(m_store->addPlan());
        m_store->handleAlarm(7, 2, 3, QLatin1String(InSchedule));
        // The text names the channel that raised the alarm, 7-2, and not the linked channel 3-1.
        QCOMPARE(m_rec.popups, QStringList({QStringLiteral("%1 %2 3 cam 7-2").arg(id).arg(InSchedule)}));
    }

    // A decoder's answer to the polling a plan started: the TV-wall pages
    // read that decoder's scene again; other decoder answers leave them.
    void pollingAnswerResyncsTheWallPages_data()
    {
        // The code and the operation together pick out the answer to a plan's own polling; the
        // result plays no part in it.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("resyncs");
        QTest::newRow("polling started") << int(LogicCode::DecodePolling) << 6 << 1 << 1;
        // A refused polling leads to a resync as well.
        QTest::newRow("polling refused") << int(LogicCode::DecodePolling) << 6 << 0 << 1;
        // The same code with operation 5 belongs to a polling that a wall page started, so it
        // causes none.
        QTest::newRow("polling of a wall page") << int(LogicCode::DecodePolling) << 5 << 1 << 0;
        QTest::newRow("split answer") << int(LogicCode::DecoderWindows) << 6 << 1 << 0;
    }

    void pollingAnswerResyncsTheWallPages()
    {
        QFETCH(int, code);
        QFETCH(int, operation);
        QFETCH(int, result);
        QFETCH(int, resyncs);
        auto *n = new DEVICENOTICE;
        // The test holds a reference of its own, so the notice is still there to be looked at
        // after it has been handed out.
        n->AddRef();
        n->code = code;
        n->param2 = operation;
        n->result = result;
        n->deviceId = QStringLiteral("6");
        m_port.answer(n);
        // A count back at 1 shows that the receivers gave up every reference they took; the
        // Release below then drops the last one.
        QCOMPARE(n->refCount(), 1);
        n->Release();
        QCOMPARE(m_rec.resyncs, resyncs);
        // A null notice must be ignored, so the count stays where it was.
        m_port.answer(nullptr);
        QCOMPARE(m_rec.resyncs, resyncs);
    }

    // The port over the bridge hands each broadcast answer to its listeners
    // as the decoder family's view, and sends the wall-window requests on.
    void bridgePortTurnsAnswersIntoDecoderViews()
    {
        // Comes before the port, which works over this bridge, so the port is destroyed first.
        BridgeUnderTest t;
        CCommonEventPlanBridge port;
        QStringList heard;
        // Ties the connection to this scope. It is declared after heard, so it goes first and the
        // handler cannot write to a list that is already destroyed.
        QObject context;
        QObject::connect(&port, &EventPlanBridge::decoderAnswered, &context, [&heard](const DecoderNoticeView &v) {
            heard << QStringLiteral("%1 %2 %3 %4").arg(v.code()).arg(v.operation()).arg(v.deviceText()).arg(
                         v.wallWindowId());
        });
        t.fake->answer(FakeLogicMdl::makeAnswer(LogicCode::OperateWallWindow, 0, 2, 0, 4001, "11", "1"));
        // Lets the waiting answer through to the listeners; heard is compared only after this.
        t.drain();
        QCOMPARE(heard, QStringList{QStringLiteral("%1 2 11 4001").arg(int(LogicCode::OperateWallWindow))});
        // The other direction: one call on the port must reach the bridge as exactly one request
        // with the same code.
        port.operateWallWindow(2, nullptr, 0, 4001, QStringLiteral("1"), QStringLiteral("11"), 0, 1);
        QCOMPARE(t.fake->requestsWithCode(LogicCode::OperateWallWindow).size(), 1);
    }
};

// No window is opened here, since the popup is a recording one, so the tests run on a plain
// QCoreApplication and need no display.
QTEST_GUILESS_MAIN(EventPlanManageTest)
#include "tst_EventPlanManage.moc"
