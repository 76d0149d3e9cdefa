/*
 * Drives the device directory through its public calls and checks both what it keeps and the exact
 * order of what it tells the rest of the client. manager() replaces the directory's outgoing links
 * with recorders and connects its signals, so calls and signals land as text in one shared log
 * that the tests compare. notify() plays the back end's answers, tick() plays the login timer, and
 * a settable clock stands in for real time. A test that deletes the directory and calls manager()
 * again reads back what was stored. Each test runs in its own temporary working directory with
 * fresh singletons.
 */
#include "CDevManager.h"
#include "LogicMdlCodes.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "MessageCenter.h"
#include "SqlDeviceDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

DeviceDBInfo makeDevice(int id, const QString &name, int video = 2, int alarm = 1, int cls = 1, int group = 0)
{
    DeviceDBInfo d;
    d.deviceId = id;
    d.name = name;
    d.ip = QStringLiteral("10.0.0.%1").arg(id);
    d.port = 37777;
    d.user = QStringLiteral("admin");
    d.passwd = QStringLiteral("secret");
    d.manufactory = 1;
    d.addingMode = 1;
    d.devclass = cls;
    d.videoInNum = video;
    d.alarmInNum = alarm;
    d.myGroup = group;
    return d;
}

// A kind of 1 is a video input and 2 an alarm input, each numbered from 1, so way 1 can occur
// twice for one device with different kinds.
GroupChannelRecord channel(int group, const QString &name, int device, int way, int kind)
{
    GroupChannelRecord c;
    c.myGroup = group;
    c.name = name;
    c.myDevice = device;
    c.waynum = way;
    c.style = kind;
    return c;
}

// Renders a channel as name/way/style/group, for example "Cam-2/2/1/9". The device id is not part
// of the text, so callers pick one device's list out of the group first.
QStringList names(const QList<GroupChannelRecord> &list)
{
    QStringList out;
    for (const GroupChannelRecord &c : list)
        out << QStringLiteral("%1/%2/%3/%4").arg(c.name).arg(c.waynum).arg(c.style).arg(c.myGroup);
    return out;
}

} // namespace

class TestCDevManager : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Kept so that cleanup() can leave the temporary directory before removing it.
    QString m_previousDir;
    // Link calls and directory signals share this list, so comparing it checks their order
    // relative to one another as well as their presence.
    QStringList m_log;
    // Milliseconds the directory sees as the current time. Tests advance it by hand, which lets
    // them pass login waits without sleeping.
    qint64 m_now = 0;

    // Every call builds the links anew from the defaults and hands them to setLinks(), so an
    // override made earlier through links() is not carried into the new set. The signals, by
    // contrast, are connected once per directory instance.
    CDevManager *manager()
    {
        CDevManager *m = CDevManager::instance();
        DeviceDirectoryLinks links = DeviceDirectoryLinks::defaults();
        // The recorders hold a pointer to the member list, not a copy, because they run long after
        // this call has returned and must write to the log the tests read.
        QStringList *log = &m_log;
        links.login = [log](const DeviceDBInfo &d, bool test) {
            *log << QStringLiteral("login:%1:%2").arg(d.deviceId).arg(test);
        };
        links.relogin = [log](const DeviceDBInfo &d) { *log << QStringLiteral("relogin:%1").arg(d.deviceId); };
        links.release = [log](int id, int cls) { *log << QStringLiteral("release:%1:%2").arg(id).arg(cls); };
        links.setAlarmVideoLocalAbility = [log](const QString &id, bool on) {
            *log << QStringLiteral("alarmvideo:%1:%2").arg(id).arg(on);
        };
        // Records whether the message center already marks the device as being deleted at this
        // very moment. deletionCascade() expects "marked", which fixes the order: first the mark,
        // then the monitors.
        links.removeDeviceFromMonitors = [log](int id) {
            const bool marked = MessageCenter::existingInstance()
                                && MessageCenter::existingInstance()->isDeletingDevice(id);
            *log << QStringLiteral("monitors:%1:%2").arg(id).arg(marked ? "marked" : "unmarked");
        };
        links.removeSubStationChannels = [log](int id, int n) {
            *log << QStringLiteral("substation:%1:%2").arg(id).arg(n);
        };
        links.deleteTvWallsOfMaster = [log](int id) { *log << QStringLiteral("tvwalls:%1").arg(id); };
        links.removeEventPlans = [log](int id, int n) { *log << QStringLiteral("eventplans:%1:%2").arg(id).arg(n); };
        links.removeSubscriptions = [log](int id) { *log << QStringLiteral("subscriptions:%1").arg(id); };
        links.deleteGroupSubscriptions = [log](int g) { *log << QStringLiteral("groupsubs:%1").arg(g); };
        links.addDeviceChannelsToServers = [log](const DeviceDBInfo &d) {
            *log << QStringLiteral("faceservers:%1").arg(d.deviceId);
        };
        links.deleteDecoderNodes = [log](int id) { *log << QStringLiteral("decodernodes:%1").arg(id); };
        links.removeViewBindings = [log](int id) { *log << QStringLiteral("bindings:%1").arg(id); };
        links.removePresetsAndCruises = [log](int id) { *log << QStringLiteral("presets:%1").arg(id); };
        // Answers done(true) before returning, so a removal begins and ends inside deleteDevice().
        // Tests that need it to stay open replace this link and keep the callback.
        links.deleteStoredAlarms = [log](int id, std::function<void(int, int)>, std::function<void(bool)> done) {
            *log << QStringLiteral("alarms:%1").arg(id);
            done(true);
        };
        // Reads the member at call time, so a test that moves m_now changes what the directory
        // sees from then on.
        links.nowMs = [this] { return m_now; };
        // Notes the pause instead of sleeping. A pause taken where a test compares the whole log
        // would therefore show up as an extra entry.
        links.pauseMs = [log](int ms) { *log << QStringLiteral("pause:%1").arg(ms); };
        m->setLinks(links);
        // The dynamic property belongs to the instance, so a directory recreated after
        // deleteInstance() is connected afresh, while repeated calls on the same one do not log a
        // signal twice.
        if (m->property("recorded").toBool())
            return m;
        m->setProperty("recorded", true);

        // Sender and receiver live in the test's thread, so these slots run during the emit and
        // the entries keep their true place among the link calls.
        connect(m, &CDevManager::signalDeviceChange, this,
                [log](int id, int mode) { *log << QStringLiteral("device:%1:%2").arg(id).arg(mode); });
        connect(m, &CDevManager::signalDeleteAlarm, this,
                [log](int id, bool del) { *log << QStringLiteral("deleteAlarm:%1:%2").arg(id).arg(del); });
        connect(m, &CDevManager::signalChannelStateChange, this,
                [log](int id, int ch, E_CHANNEL_STATE s) {
                    *log << QStringLiteral("state:%1:%2:%3").arg(id).arg(ch).arg(int(s));
                });
        connect(m, &CDevManager::signalGroupChange, this,
                [log](int id, int mode) { *log << QStringLiteral("group:%1:%2").arg(id).arg(mode); });
        return m;
    }

    // In a login answer, channel carries the number of video inputs, alarmInputs the number of
    // alarm inputs and serial the serial number; in the other notices channel is a channel number.
    // A result of 1 is success, and the negative results used here are login failures.
    void notify(int code, const QString &device, int result, int channel = 0, int subCode = 0,
                int alarmInputs = 0, const QString &serial = QString())
    {
        auto *n = new DEVICENOTICE;
        // The test holds its own reference across the slot. The count must be back at 1
        // afterwards, so a slot that keeps a reference or releases one too many is caught.
        n->AddRef();
        n->code = code;
        n->deviceId = device;
        n->result = result;
        n->channel = channel;
        n->subCode = subCode;
        n->param4 = alarmInputs;
        n->auxText = serial;
        CDevManager::instance()->SlotDeviceNotify(n);
        QCOMPARE(n->refCount(), 1);
        n->Release();
    }

    // Calls the timer's slot directly, so a round of logins happens exactly when a test wants it.
    void tick() { CDevManager::instance()->SlotLoginTimer(); }

    // Takes a copy because addDevice() may write a changed name into its argument. The log is
    // emptied afterwards, so the add's own group, device and login entries do not mix with what
    // the test checks. A failed check here leaves just this helper, not the calling test.
    void addQuietly(DeviceDBInfo d)
    {
        QVERIFY(manager()->addDevice(d, true));
        m_log.clear();
    }

private slots:
    void init()
    {
        m_previousDir = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        // Must come before a test first asks for a singleton, so that relative paths they open
        // lead into the temporary directory.
        QDir::setCurrent(m_dir->path());
        m_log.clear();
        m_now = 1000;
    }

    void cleanup()
    {
        // The directory goes first, while the message center and the settings still exist. Its end
        // logs the devices out through the recorders, and init() clears those entries before the
        // next test.
        CDevManager::deleteInstance();
        MessageCenter::deleteInstance();
        GlobalDataCenter::deleteInstance();
        // The working directory moves back before the temporary one is deleted, since some
        // platforms refuse to remove a directory that is in use as the current one.
        QDir::setCurrent(m_previousDir);
        delete m_dir;
        m_dir = nullptr;
    }

    // Checks that clear() resets a used record, that a new channel counts as video, and how a
    // device's own channels are made up.
    void recordsStartCleared()
    {
        DeviceDBInfo d = makeDevice(3, "Cam");
        d.loginState = 1;
        d.clear();
        QCOMPARE(d.deviceId, 0);
        QVERIFY(d.name.isEmpty() && d.passwd.isEmpty());
        QCOMPARE(d.loginState, 0);
        QCOMPARE(GroupChannelRecord().style, 1);
        d = makeDevice(3, "Cam", 2, 1);
        // The group comes from the argument, 9, and not from the record, whose own group is 0. Two
        // video inputs give ways 1 and 2 with style 1; the alarm input starts again at way 1 with
        // style 2.
        QCOMPARE(names(CDevManager::ownGroupChannels(d, 9)),
                 (QStringList{"Cam-1/1/1/9", "Cam-2/2/1/9", "Cam-alarm1/1/2/9"}));
    }

    // Covers adding: duplicate names get a counter, a device may bring its own group, and refused
    // or trial adds leave nothing behind.
    void uniqueNamesAndOwnGroup()
    {
        CDevManager *m = manager();
        DeviceDBInfo a = makeDevice(1, "Cam"), b = makeDevice(2, "Cam"), c = makeDevice(3, "Cam", 2, 1, 1, 5);
        QVERIFY(m->addDevice(a, true));
        QVERIFY(m->addDevice(b, true));
        // The name made unique is written back into the caller's record, so the caller can see
        // under which name the device was stored.
        QCOMPARE(b.name, QStringLiteral("Cam(1)"));
        m_log.clear();
        QVERIFY(m->addDevice(c, true));
        QCOMPARE(c.name, QStringLiteral("Cam(2)"));
        // The group is announced before the device that belongs to it, and the login is asked for
        // last. In these entries mode 0 is an addition, 1 a change and 2 a removal.
        QCOMPARE(m_log, (QStringList{"group:5:0", "device:3:0", "login:3:0"}));

        DeviceGroupRecord g;
        QVERIFY(m->getGroup(5, &g));
        QCOMPARE(g.name, QStringLiteral("Cam(2)"));
        QCOMPARE(names(g.channels.value(3)),
                 (QStringList{"Cam(2)-1/1/1/5", "Cam(2)-2/2/1/5", "Cam(2)-alarm1/1/2/5"}));

        // Same id again, an id the back end reserves, or a clashing group id.
        m_log.clear();
        DeviceDBInfo again = makeDevice(3, "Other");
        QVERIFY(!m->addDevice(again, true));
        DeviceDBInfo reserved = makeDevice(9999, "Test");
        QVERIFY(!m->addDevice(reserved, true));
        QVERIFY(m_log.isEmpty());
        // 9998 is accepted right below the refused 9999, which pins the upper limit for stored ids
        // exactly.
        DeviceDBInfo last = makeDevice(9998, "Last");
        QVERIFY(m->addDevice(last, true));

        // A taken group id does not stop the device from being added; the device merely ends up
        // without a group of its own.
        DeviceDBInfo groupClash = makeDevice(4, "Door", 1, 0, 1, 5);
        QVERIFY(m->addDevice(groupClash, true));
        DeviceDBInfo stored;
        QVERIFY(m->getDevice(4, &stored));
        QCOMPARE(stored.myGroup, 0);        // group 5 stays Cam(2)'s
        QVERIFY(m->getGroup(5, &g));
        QCOMPARE(g.name, QStringLiteral("Cam(2)"));

        // A test login stores nothing.
        m_log.clear();
        // With false as the second argument the login goes out flagged as a test, and even the
        // reserved id 9999 may be used, because nothing is kept under it.
        DeviceDBInfo probe = makeDevice(9999, "Probe");
        QVERIFY(m->addDevice(probe, false));
        QCOMPARE(m_log, QStringList{"login:9999:1"});
        QVERIFY(!m->getDevice(9999, &stored));

        // Everything was written through: a new directory loads it.
        CDevManager::deleteInstance();
        m = manager();
        // The map is ordered by id. The refused 9999 is absent, so neither the refusal nor the
        // trial login left a row behind.
        QCOMPARE(m->getAllDevices().keys(), (QList<int>{1, 2, 3, 4, 9998}));
        QVERIFY(m->getDevice(3, &stored));
        QCOMPARE(stored.name, QStringLiteral("Cam(2)"));
        QCOMPARE(stored.passwd, QStringLiteral("secret"));
        QVERIFY(m->getGroup(5, &g));
        QCOMPARE(g.channels.value(3).size(), 3);
    }

    // A device the store refuses must leave no trace in memory: no record, no group, no signal and
    // no login.
    void failedStoreWriteIsReported()
    {
        CDevManager *m = manager();
        // The store already holds id 7 behind the directory's back.
        QVERIFY(SqlDeviceDatabase::instance()->addDevice(makeDevice(7, "Ghost")));
        DeviceDBInfo d = makeDevice(7, "Cam", 2, 1, 1, 3);
        QSignalSpy changes(m, &CDevManager::signalDeviceChange);
        QVERIFY(!m->addDevice(d, true));
        // With nullptr the call just asks whether the record exists.
        QVERIFY(!m->getDevice(7, nullptr));
        QVERIFY(!m->getGroup(3, nullptr));
        QCOMPARE(changes.count(), 0);
        QVERIFY(m_log.isEmpty());   // no login either
    }

    // Renames a device and lowers its video inputs from 4 to 2, then checks its own group, a mixed
    // group and the stored copy of the latter.
    void renameAndChannelCounts()
    {
        CDevManager *m = manager();
        addQuietly(makeDevice(1, "Cam", 4, 1, 1, 5));
        addQuietly(makeDevice(2, "Door", 1, 0));
        DeviceGroupRecord other;
        other.groupId = 6;
        other.name = "Lobby Cam";
        // Cam-2 is left out on purpose: the expected result shows that a change trims and renames
        // a foreign group's channels but does not fill in ones the user had not put there.
        other.channels.insert(1, {channel(6, "Cam-1", 1, 1, 1), channel(6, "Cam-3", 1, 3, 1),
                                  channel(6, "Cam-4", 1, 4, 1), channel(6, "Cam-alarm1", 1, 1, 2)});
        other.channels.insert(2, {channel(6, "Door-1", 2, 1, 1)});
        QVERIFY(m->addGroup(other));
        m_log.clear();

        DeviceDBInfo d;
        QVERIFY(m->getDevice(1, &d));
        d.name = "Gate";
        d.videoInNum = 2;
        // The result is not checked because it tells whether a new login was started, not whether
        // the change was made.
        m->modifyDevice(d);
        QVERIFY(m_log.contains("group:5:1"));
        QVERIFY(m_log.contains("group:6:1"));

        DeviceGroupRecord g;
        QVERIFY(m->getGroup(5, &g));
        QCOMPARE(g.name, QStringLiteral("Gate"));
        QCOMPARE(names(g.channels.value(1)), (QStringList{"Gate-1/1/1/5", "Gate-2/2/1/5", "Gate-alarm1/1/2/5"}));
        QVERIFY(m->getGroup(6, &g));
        QCOMPARE(g.name, QStringLiteral("Lobby Cam"));   // only the own group is renamed
        // Ways 3 and 4 lie above the new count of 2 and are gone, way 1 follows the new name, and
        // the alarm input stays because its count did not change.
        QCOMPARE(names(g.channels.value(1)), (QStringList{"Gate-1/1/1/6", "Gate-alarm1/1/2/6"}));
        QCOMPARE(names(g.channels.value(2)), QStringList{"Door-1/1/1/6"});

        // The store holds the same.
        CDevManager::deleteInstance();
        m = manager();
        QVERIFY(m->getGroup(6, &g));
        QCOMPARE(names(g.channels.value(1)), (QStringList{"Gate-1/1/1/6", "Gate-alarm1/1/2/6"}));
    }

    // A device that is not online is logged in again on any of these changes, even an empty one.
    // An online device is logged in again just when the address, port, user or password differs;
    // an empty field name means nothing is changed.
    void modifyReloginDecision_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("relogin");
        QTest::newRow("nothing, online") << "" << 1 << false;
        QTest::newRow("nothing, offline") << "" << 0 << true;
        QTest::newRow("nothing, wrong password") << "" << -9998 << true;
        QTest::newRow("address") << "ip" << 1 << true;
        QTest::newRow("port") << "port" << 1 << true;
        QTest::newRow("user") << "user" << 1 << true;
        QTest::newRow("password") << "passwd" << 1 << true;
        QTest::newRow("login style") << "addingMode" << 1 << false;
        QTest::newRow("manufacturer") << "manufactory" << 1 << false;
        QTest::newRow("model") << "devstyle" << 1 << false;
        QTest::newRow("name") << "name" << 1 << false;
    }

    void modifyReloginDecision()
    {
        QFETCH(QString, field);
        QFETCH(int, state);
        QFETCH(bool, relogin);
        CDevManager *m = manager();
        addQuietly(makeDevice(4, "Cam"));
        // The counts 2 and 1 equal those the device was added with, so this answer sets the login
        // state without also changing the channels.
        notify(LogicCode::LoginDevice, "4", state, 2, 0, 1);
        m_log.clear();

        DeviceDBInfo d;
        QVERIFY(m->getDevice(4, &d));
        if (field == "ip") d.ip = "10.9.9.9";
        if (field == "port") d.port = 80;
        if (field == "user") d.user = "guest";
        if (field == "passwd") d.passwd = "other";
        if (field == "addingMode") d.addingMode = 3;
        if (field == "manufactory") d.manufactory = 6;
        if (field == "devstyle") d.devstyle = "X1";
        if (field == "name") d.name = "Renamed";
        // The login state belongs to the directory. The value 77 in the caller's record must be
        // ignored, and the state set by the answer above must still be there afterwards.
        d.loginState = 77;   // never taken over
        d.saveAlarmVideo = 1;
        // True means a new login was sent. A changed name is stored and still gives false, as does
        // an unknown device, so false alone does not tell a caller that the change failed.
        QCOMPARE(m->modifyDevice(d), relogin);
        QCOMPARE(m_log.contains("relogin:4"), relogin);
        // The entry with channel -1 and state 0 goes together with a relogin; without one the
        // channel states are left alone.
        QCOMPARE(m_log.contains("state:4:-1:0"), relogin);
        QVERIFY(m_log.contains("device:4:1"));
        QCOMPARE(m_log.last(), QStringLiteral("alarmvideo:4:1"));
        QVERIFY(m->getDevice(4, &d));
        QCOMPARE(d.loginState, state);

        DeviceDBInfo unknown = makeDevice(40, "Nobody");
        QVERIFY(!m->modifyDevice(unknown));
    }

    // The expected lists fix the whole order: groups and the device entry are announced first,
    // then the logout, then the cleanup in other parts. The 4 passed to the substation and event
    // plan links is the number of video inputs without the alarm input. A decoder takes the branch
    // with nodes and walls, and its stored alarms are not touched even when deletion was asked
    // for.
    void deletionCascade_data()
    {
        QTest::addColumn<int>("deviceClass");
        QTest::addColumn<bool>("deleteAlarms");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("encoder, alarms kept") << 1 << false
            << QStringList{"group:5:2", "groupsubs:5", "group:6:1", "device:1:2", "release:1:1",
                           "substation:1:4", "eventplans:1:4", "subscriptions:1", "bindings:1", "presets:1",
                           "monitors:1:marked", "deleteAlarm:1:0"};
        QTest::newRow("encoder, alarms deleted") << 1 << true
            << QStringList{"group:5:2", "groupsubs:5", "group:6:1", "device:1:2", "release:1:1",
                           "substation:1:4", "eventplans:1:4", "subscriptions:1", "bindings:1", "presets:1",
                           "monitors:1:marked", "alarms:1", "deleteAlarm:1:1"};
        QTest::newRow("decoder") << 2 << true
            << QStringList{"group:5:2", "groupsubs:5", "group:6:1", "device:1:2", "release:1:2",
                           "substation:1:4", "decodernodes:1", "tvwalls:1"};
    }

    // Runs one removal per row and checks the log, the remaining groups, the media files and how
    // long the id is kept back.
    void deletionCascade()
    {
        QFETCH(int, deviceClass);
        QFETCH(bool, deleteAlarms);
        QFETCH(QStringList, expected);
        CDevManager *m = manager();
        addQuietly(makeDevice(1, "Cam", 4, 1, deviceClass, 5));
        addQuietly(makeDevice(12, "Door", 1, 0));
        DeviceGroupRecord other;
        other.groupId = 6;
        other.name = "Mixed";
        other.channels.insert(1, {channel(6, "Cam-1", 1, 1, 1)});
        other.channels.insert(12, {channel(6, "Door-1", 12, 1, 1)});
        QVERIFY(m->addGroup(other));

        // Media of device 1 and of device 12 (whose prefix starts alike).
        GlobalDataCenter *settings = GlobalDataCenter::instance();
        QDir().mkpath(settings->getCaptureDir());
        QDir().mkpath(settings->getVideoDir());
        // The upper-case ending checks that the extension is matched without regard to case.
        const QStringList mine = {settings->getCaptureDir() + "/1_2026.JPG", settings->getVideoDir() + "/1_rec.dav"};
        // The text file has the right prefix but is neither picture nor recording, so it must
        // survive. Device 12's picture must survive because the id has to match up to the
        // underscore.
        const QStringList others = {settings->getCaptureDir() + "/12_2026.jpg", settings->getCaptureDir() + "/1_notes.txt"};
        for (const QString &f : mine + others) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_log.clear();

        m->deleteDevice(1, deleteAlarms);
        QCOMPARE(m_log, expected);
        QVERIFY(!m->getDevice(1, nullptr));
        QVERIFY(!m->getGroup(5, nullptr));
        DeviceGroupRecord g;
        QVERIFY(m->getGroup(6, &g));
        // The mixed group stays, having lost just the removed device's entry. The device's own
        // group 5 is gone altogether.
        QCOMPARE(g.channels.keys(), QList<int>{12});
        for (const QString &f : mine)
            QCOMPARE(QFile::exists(f), !(deleteAlarms && deviceClass == 1));
        for (const QString &f : others)
            QVERIFY(QFile::exists(f));

        // The freed id waits until the removal's last round of alarm drops.
        MessageCenter *alarms = MessageCenter::instance();
        QVERIFY(alarms->isDeletingDevice(1));
        QVERIFY(m->newDeviceId() != 1);
        // A source that yields no alarms makes the next call an empty dispatch round. One round is
        // enough here to lift the mark, because no removal of stored alarms is still open.
        alarms->setAlarmSource([](QList<DEVICENOTICE *> &) {}, [] { return false; });
        alarms->onSlotDispatchAlarmMessage();
        QVERIFY(!alarms->isDeletingDevice(1));

        m_log.clear();
        m->deleteDevice(1, deleteAlarms);   // gone already: nothing
        QVERIFY(m_log.isEmpty());
    }

    // The stored alarms go over later turns: until their last row has gone
    // the device's alarms are dropped and its id kept back; the progress is
    // passed on, and the word that the alarms are gone comes at the end.
    void storedAlarmsGoOverLaterTurns()
    {
        // Adding the device creates the directory with its recorders; the override below comes
        // after that, so it is the one in force during the removal.
        addQuietly(makeDevice(1, "Cam"));
        CDevManager *m = CDevManager::instance();
        std::function<void(int, int)> progress;
        std::function<void(bool)> done;
        // Keeps both callbacks so that the test can play the later turns itself. The first
        // progress report, 0 of 3000, is sent before deleteDevice() returns.
        m->links().deleteStoredAlarms = [&](int id, std::function<void(int, int)> p, std::function<void(bool)> d) {
            QCOMPARE(id, 1);
            progress = p;
            done = d;
            p(0, 3000);
        };
        QSignalSpy removal(m, &CDevManager::signalAlarmRemovalProgress);
        QSignalSpy gone(m, &CDevManager::signalDeleteAlarm);
        m->deleteDevice(1, true);
        QVERIFY(!m->getDevice(1, nullptr));
        QVERIFY(gone.isEmpty());
        QCOMPARE(removal.size(), 1);
        QCOMPARE(removal.first(), (QVariantList{1, 0, 3000}));

        MessageCenter *alarms = MessageCenter::instance();
        alarms->setAlarmSource([](QList<DEVICENOTICE *> &) {}, [] { return false; });
        // A dispatch round lifts the mark after a finished removal, as in deletionCascade(). Here
        // done has not been called yet, so the same round must leave it in place.
        alarms->onSlotDispatchAlarmMessage();
        QVERIFY(alarms->isDeletingDevice(1));
        QVERIFY(m->newDeviceId() != 1);

        progress(2000, 3000);
        QCOMPARE(removal.last(), (QVariantList{1, 2000, 3000}));
        done(true);
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.first(), (QVariantList{1, true}));
        // Even after done(true) the mark waits for one more round, so alarms already on their way
        // in are dropped as well.
        alarms->onSlotDispatchAlarmMessage();
        QVERIFY(!alarms->isDeletingDevice(1));
    }

    void decoderTakesItsStoredNodes()
    {
        addQuietly(makeDevice(3, "Decoder", 0, 0, 2));
        addQuietly(makeDevice(4, "Other decoder", 0, 0, 2));
        CDevManager *m = CDevManager::instance();
        // Puts the real link back in place of the recorder, so that this removal works on the rows
        // in the store.
        m->links().deleteDecoderNodes = DeviceDirectoryLinks::defaults().deleteDecoderNodes;
        SqlDeviceDatabase *store = SqlDeviceDatabase::instance();
        // Two nodes belong to decoder 3 and one to decoder 4, so exactly one may be left after
        // decoder 3 is removed.
        for (int master : {3, 3, 4}) {
            NvdNodeInfo node;
            node.name = QStringLiteral("node of %1").arg(master);
            node.master = master;
            QVERIFY(store->addNvdNode(node));
        }
        m->deleteDevice(3, true);
        // A filter left at its defaults brings back the remaining node without naming its master.
        // The store hands out the array, and it must be returned through freeNvdNodes() with the
        // same count.
        NvdNodeInfo filter;
        NvdNodeInfo *list = nullptr;
        int count = 0;
        store->queryNvdNodes(filter, &list, &count);
        QCOMPARE(count, 1);
        QCOMPARE(list[0].master, 4);
        store->freeNvdNodes(list, count);
        QVERIFY(m_log.contains("tvwalls:3"));
        QVERIFY(!m_log.contains("alarms:3"));
    }

    // The next id follows the highest one in use, not the first gap: with 1, 2 and 4 taken the
    // answer is 5, not 3.
    void newDeviceIdCursor()
    {
        CDevManager *m = manager();
        addQuietly(makeDevice(1, "A"));
        addQuietly(makeDevice(2, "B"));
        addQuietly(makeDevice(4, "C"));
        QCOMPARE(m->newDeviceId(), 5);
        // Asking does not reserve the id. The same answer comes back until a device has been added
        // under it.
        QCOMPARE(m->newDeviceId(), 5);
        addQuietly(makeDevice(5, "D"));
        QCOMPARE(m->newDeviceId(), 6);

        QCOMPARE(m->newGroupId(), 1);
        DeviceGroupRecord g;
        g.groupId = 1;
        g.name = "G";
        QVERIFY(m->addGroup(g));
        QCOMPARE(m->newGroupId(), 2);
        // The id is checked before the name can matter: the same group id is refused, while the
        // same name under a new id is accepted and made unique in the caller's record, here as
        // "G(1)".
        DeviceGroupRecord same = g;
        QVERIFY(!m->addGroup(same));
        g.groupId = 2;
        QVERIFY(m->addGroup(g));
        QCOMPARE(g.name, QStringLiteral("G(1)"));
    }

    // A removal reports the alarms removed only once its note is gone; one
    // stopped by a store failure, or whose note stays, reports them kept and
    // keeps the id back for the next start to go on. Once the rows are gone
    // the device's media files go while the note still stands, so that a
    // client killed among them carries on at the next start.
    void alarmRemovalReportsItsEnd_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("noteStays");
        QTest::addColumn<bool>("reportedRemoved");
        QTest::newRow("every row went") << true << false << true;
        QTest::newRow("the alarm store failed") << false << false << false;
        // Here the rows and files are gone, yet the removal counts as unfinished because the note
        // that records it could not be deleted.
        QTest::newRow("the note cannot go") << true << true << false;
    }

    // Stops the removal at the point where the rows are done, then checks the report, the note,
    // the files and whether the id may be used again.
    void alarmRemovalReportsItsEnd()
    {
        QFETCH(bool, complete);
        QFETCH(bool, noteStays);
        QFETCH(bool, reportedRemoved);
        CDevManager *m = manager();
        addQuietly(makeDevice(1, "Cam"));
        addQuietly(makeDevice(2, "Door"));
        GlobalDataCenter *settings = GlobalDataCenter::instance();
        QVERIFY(QDir().mkpath(settings->getCaptureDir()) && QDir().mkpath(settings->getVideoDir()));
        const QStringList files = {settings->getCaptureDir() + "/1_2026.jpg", settings->getVideoDir() + "/1_rec.dav"};
        for (const QString &f : files) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Whether the device stands as pending, in the store and in the
        // directory, as each file goes.
        QList<bool> pendingAsFilesGo;
        // Looks at the state before removing each file, so the list shows whether the note was
        // still standing at that moment and not merely at the end.
        m->links().removeMediaFile = [&pendingAsFilesGo, m](const QString &path) {
            pendingAsFilesGo << (SqlDeviceDatabase::instance()->pendingAlarmRemovals().contains(1)
                                 && m->isRemovingAlarms(1));
            return QFile::remove(path);
        };
        std::function<void(bool)> done;
        // Nothing is finished until the test calls done itself, which separates the start of the
        // removal from its outcome.
        m->links().deleteStoredAlarms = [&](int, std::function<void(int, int)>, std::function<void(bool)> d) {
            done = d;
        };
        if (noteStays) {
            // The trigger makes the database abort deletes on the note table. The connection is
            // looked up by name, so the directory must have opened its store before this point.
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("db_device.db")));
            QVERIFY(q.exec(QStringLiteral("create trigger keep_note before delete on AlarmRemovalTable "
                                          "begin select raise(abort, 'kept'); end")));
        }
        QSignalSpy gone(m, &CDevManager::signalDeleteAlarm);
        m->deleteDevice(1, true);
        QVERIFY(done);
        done(complete);
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.first(), (QVariantList{1, reportedRemoved}));
        // The in-memory state and the stored notes must agree: id 1 is either pending in both or
        // in neither.
        QCOMPARE(m->isRemovingAlarms(1), !reportedRemoved);
        QCOMPARE(SqlDeviceDatabase::instance()->pendingAlarmRemovals(), reportedRemoved ? QList<int>{} : QList<int>{1});
        // The files go with every row gone, the note still standing.
        QCOMPARE(pendingAsFilesGo, complete ? (QList<bool>{true, true}) : QList<bool>());
        for (const QString &f : files)
            QCOMPARE(QFile::exists(f), !complete);
        DeviceDBInfo again = makeDevice(1, "Again");
        // While the removal is pending the id is refused even when given explicitly, since the new
        // device would otherwise be mixed up with the alarms still to be removed.
        QCOMPARE(m->addDevice(again, true), reportedRemoved);
    }

    // Once the cursor reaches the back end's ids the gap search below them
    // skips, as the cursor does, an id whose alarms are stored, still
    // dropped or being removed.
    void newDeviceIdGapSkipsIdsWithAlarms_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("alarms stored under it") << "stored";
        QTest::newRow("its alarms still dropped") << "dropped";
        QTest::newRow("its removal under way") << "removing";
    }

    void newDeviceIdGapSkipsIdsWithAlarms()
    {
        QFETCH(QString, why);
        CDevManager *m = manager();
        m->links().deleteStoredAlarms = [](int, std::function<void(int, int)>, std::function<void(bool)>) {};
        if (why != QLatin1String("stored"))
            addQuietly(makeDevice(1, "Gone"));
        addQuietly(makeDevice(3, "A"));
        addQuietly(makeDevice(5, "B"));
        if (why == QLatin1String("dropped"))
            m->deleteDevice(1, false);
        if (why == QLatin1String("removing"))
            m->deleteDevice(1, true);
        // Alarms stored under every id from 4 up: the cursor (from 3) runs
        // into the back end's ids, and ids 1 and 2 are the only gaps.
        const bool storedUnderOne = why == QLatin1String("stored");
        m->links().hasStoredAlarms = [storedUnderOne](int id) { return id >= 4 || (storedUnderOne && id == 1); };
        // Id 3 is taken and 4 upwards hold alarms, which leaves 1 and 2 below; 1 is held back for
        // the reason named in the row, so 2 is the answer.
        QCOMPARE(m->newDeviceId(), 2);
        QCOMPARE(m->newDeviceId(), 2);
        DeviceDBInfo taking = makeDevice(2, "C");
        // Uses addDevice() directly, as addQuietly() goes through manager(), whose new links would
        // not contain the hasStoredAlarms override that the next check needs.
        QVERIFY(m->addDevice(taking, true));
        // Zero means that no id is free.
        QCOMPARE(m->newDeviceId(), 0);
    }

    // A device with an own group is looked up in that group alone; one without is searched for
    // through the groups in order. Device 12 has none, device 13 has group 8.
    void channelLookups()
    {
        CDevManager *m = manager();
        addQuietly(makeDevice(12, "Cam", 4, 1, 1, 0));
        addQuietly(makeDevice(13, "Door", 2, 0, 1, 8));
        DeviceGroupRecord a;
        a.groupId = 3;
        a.name = "A";
        a.channels.insert(12, {channel(3, "Cam-3 in A", 12, 3, 1)});
        a.channels.insert(13, {channel(3, "Door-2 in A", 13, 2, 1)});
        QVERIFY(m->addGroup(a));
        DeviceGroupRecord b;
        b.groupId = 4;
        b.name = "B";
        b.channels.insert(12, {channel(4, "Cam-3 in B", 12, 3, 1), channel(4, "Cam-alarm1", 12, 1, 2)});
        QVERIFY(m->addGroup(b));
        // Device 13's own group lacks channel 2.
        DeviceGroupRecord own;
        QVERIFY(m->getGroup(8, &own));
        own.channels[13] = {channel(8, "Door-1", 13, 1, 1)};
        QVERIFY(m->modifyGroup(own));

        GroupChannelRecord c;
        // The key packs device, way and kind as device * 10000 + way * 10 + kind, so device 12,
        // way 3, video gives 120031.
        QVERIFY(m->getChannelByKey(12 * 10000 + 3 * 10 + 1, &c));
        QCOMPARE(c.name, QStringLiteral("Cam-3 in A"));   // first group wins without an own group
        QVERIFY(m->getChannel(12, 1, 2, &c));
        QCOMPARE(c.name, QStringLiteral("Cam-alarm1"));
        // Way 1 is listed for device 12 as an alarm input but not as video, so the kind has to
        // match too.
        QVERIFY(!m->getChannel(12, 1, 1, &c));
        // Group 3 does list this channel, but device 13 has its own group and that one lacks it,
        // so the search does not fall back to the others.
        QVERIFY(!m->getChannel(13, 2, 1, &c));            // own group decides
        QVERIFY(m->getChannel(13, 1, 1, &c));
        QCOMPARE(c.myGroup, 8);
        c.name = "untouched";
        QVERIFY(!m->getChannel(99, 1, 1, &c));
        // A failed lookup leaves the caller's record as it was.
        QCOMPARE(c.name, QStringLiteral("untouched"));

        DeviceDBInfo d;
        QVERIFY(m->findDeviceByAddress("10.0.0.13", 37777, &d));
        QCOMPARE(d.deviceId, 13);
        // Address and port must both match; the right address with another port finds nothing.
        QVERIFY(!m->findDeviceByAddress("10.0.0.13", 80, &d));
        QCOMPARE(m->deviceIds(), (QList<int>{12, 13}));
    }

    // Feeds answers and alarms in one sequence. The steps depend on one another, since the login
    // state left by one decides what the next may announce.
    void loginAnswers()
    {
        CDevManager *m = manager();
        addQuietly(makeDevice(3, "Cam", 2, 1, 1, 4));

        // The reserved ids and unknown devices change nothing.
        notify(LogicCode::LoginDevice, "9999", 1, 8);
        notify(LogicCode::ReloginDevice, "10001", 1, 8);
        notify(LogicCode::LoginDevice, "77", 1, 8);
        notify(LogicCode::LoginDevice, "abc", 1, 8);
        QVERIFY(m_log.isEmpty());

        // Success with unchanged counts: online.
        DeviceDBInfo d;
        QVERIFY(m->getDevice(3, &d));
        // The stored serial number is sent back, so neither counts nor serial differ and no group
        // change is announced.
        notify(LogicCode::LoginDevice, "3", 1, 2, 0, 1, d.seqNum);
        QCOMPARE(m_log, (QStringList{"state:3:-1:1", "faceservers:3", "device:3:1"}));
        QVERIFY(m->isDeviceOnline(3));

        // Success with new counts and serial: the groups follow, stored too.
        m_log.clear();
        notify(LogicCode::ReloginDevice, "3", 1, 4, 0, 2, "SN-9");
        // The device was online already, so no channel state entry appears. The group change comes
        // first, so listeners to the device entry find the channels up to date.
        QCOMPARE(m_log, (QStringList{"group:4:1", "faceservers:3", "device:3:1"}));
        QVERIFY(m->getDevice(3, &d));
        QCOMPARE(d.videoInNum, 4);
        QCOMPARE(d.alarmInNum, 2);
        QCOMPARE(d.seqNum, QStringLiteral("SN-9"));
        DeviceGroupRecord g;
        QVERIFY(m->getGroup(4, &g));
        // Four video and two alarm inputs make six channels.
        QCOMPARE(g.channels.value(3).size(), 6);

        // Two equal failures announce once.
        m_log.clear();
        notify(LogicCode::LoginDevice, "3", -9997);
        notify(LogicCode::LoginDevice, "3", -9997);
        // The first failure takes the device offline and is announced. The second brings the same
        // state again and stays silent.
        QCOMPARE(m_log, QStringList{"device:3:1"});
        QVERIFY(!m->isDeviceOnline(3));

        // Device offline alarm.
        notify(LogicCode::LoginDevice, "3", 1, 4, 0, 2, "SN-9");
        m_log.clear();
        // The offline alarm has subcode 22, with result 1 when it begins and 2 when it ends; just
        // the beginning takes the device offline.
        notify(LogicCode::DeviceAlarm, "3", 2, 1, 22);           // ended offline alarm: nothing
        notify(LogicCode::DeviceAlarm, "3", 1, 1, 3);            // motion: nothing
        QVERIFY(m_log.isEmpty());
        notify(LogicCode::DeviceAlarm, "3", 1, 1, 22);
        QCOMPARE(m_log, (QStringList{"release:3:1", "state:3:-1:0", "device:3:1"}));
        QVERIFY(!m->isDeviceOnline(3));

        // Channel states; stops only while online.
        m_log.clear();
        // The device is offline after the alarm above, so the stop is ignored. The start after it
        // is ignored for another reason: its result is 0, a failure.
        notify(LogicCode::StopRealPlay, "3", 1, 2);
        notify(LogicCode::StartRealPlay, "3", 0, 2);
        QVERIFY(m_log.isEmpty());
        notify(LogicCode::StartRealPlay, "3", 1, 2);
        notify(LogicCode::StartLocalRecord, "3", 1, 2);
        notify(LogicCode::StartTalk, "3", 1, 2);
        // Successful starts are announced although the device counts as offline at this point,
        // unlike stops.
        QCOMPARE(m_log, (QStringList{"state:3:2:3", "state:3:2:4", "state:3:2:2"}));
        notify(LogicCode::LoginDevice, "3", 1, 4, 0, 2, "SN-9");
        m_log.clear();
        // The result of 0 does not hold this stop back, whereas it does hold back a start. Ending
        // a recording or a talk brings the channel to the same state, 3, as a started live view.
        notify(LogicCode::StopLocalRecord, "3", 0, 2);
        notify(LogicCode::StopTalk, "3", 1, 1);
        QCOMPARE(m_log, (QStringList{"state:3:2:3", "state:3:1:3"}));
    }

    // The rows sit on both sides of each step: up to 10 logins in a round keep 5 seconds, 11 to 30
    // give 10 seconds, and more than 30 give 15.
    void reloginTimer_data()
    {
        QTest::addColumn<int>("waiting");
        QTest::addColumn<int>("interval");
        QTest::newRow("0") << 0 << 5000;
        QTest::newRow("10") << 10 << 5000;
        QTest::newRow("11") << 11 << 10000;
        QTest::newRow("30") << 30 << 10000;
        QTest::newRow("31") << 31 << 15000;
    }

    void reloginTimer()
    {
        QFETCH(int, waiting);
        QFETCH(int, interval);
        CDevManager *m = manager();
        // These devices have had no answer yet. The login sent when they were added does not count
        // as pending, so the first tick sends one for each of them.
        for (int i = 1; i <= waiting; ++i)
            addQuietly(makeDevice(i, QStringLiteral("D%1").arg(i)));
        // One online and one refused device never count.
        addQuietly(makeDevice(100, "Online"));
        notify(LogicCode::LoginDevice, "100", 1);
        addQuietly(makeDevice(101, "Refused"));
        notify(LogicCode::LoginDevice, "101", -9998);
        m_log.clear();

        tick();
        QCOMPARE(m_log.size(), waiting);
        QCOMPARE(m->loginInterval(), interval);
        // Pending logins are not sent twice.
        m_log.clear();
        tick();
        QVERIFY(m_log.isEmpty());
        // The second round sent nothing, so the interval falls back to the shortest one whatever
        // the first round was.
        QCOMPARE(m->loginInterval(), 5000);
    }

    // Results -9998 and -9996 stop the automatic logins, while -9997 and a missing answer do not.
    // A request without an answer blocks further ones until its wait has run out.
    void reloginRules()
    {
        CDevManager *m = manager();
        addQuietly(makeDevice(1, "Wrong"));
        addQuietly(makeDevice(2, "Locked"));
        addQuietly(makeDevice(3, "Timeout"));
        addQuietly(makeDevice(4, "Lost"));
        notify(LogicCode::LoginDevice, "1", -9998);
        notify(LogicCode::LoginDevice, "2", -9996);
        notify(LogicCode::LoginDevice, "3", -9997);
        m_log.clear();

        tick();
        QCOMPARE(m_log, (QStringList{"login:3:0", "login:4:0"}));
        DeviceDBInfo d;
        QVERIFY(m->getDevice(4, &d));
        QCOMPARE(d.loginPending, 1);

        // Device 3 answers; device 4's answer is lost.
        notify(LogicCode::LoginDevice, "3", -9997);
        m_log.clear();
        m_now += 5000;
        tick();
        QCOMPARE(m_log, QStringList{"login:3:0"});
        m_log.clear();
        // Device 3 was last asked at 6000 and has now waited exactly kLoginAnswerWaitMs, device 4
        // has waited 5000 longer. Both are sent again, so the limit itself already counts as run
        // out.
        m_now += CDevManager::kLoginAnswerWaitMs;
        tick();
        QCOMPARE(m_log, (QStringList{"login:3:0", "login:4:0"}));

        // Modifying a refused device logs it in again.
        m_log.clear();
        QVERIFY(m->getDevice(1, &d));
        d.passwd = "right";
        // The device's refused state is not online, so the change starts a login that the timer
        // would not have sent.
        QVERIFY(m->modifyDevice(d));
        QVERIFY(m_log.contains("relogin:1"));
    }

    // The logouts go and the directory ends without a pause: the back end
    // takes in what was sent before its stop.
    void shutdownLogsEveryDeviceOut()
    {
        addQuietly(makeDevice(2, "B", 1, 0, 2));
        addQuietly(makeDevice(1, "A"));
        CDevManager::deleteInstance();
        // Logouts follow the ids and not the order of adding, and carry each device's class. A
        // pause would appear here as a further entry.
        QCOMPARE(m_log, (QStringList{"release:1:1", "release:2:2"}));
    }

    // Readers on another thread must see whole records while the test's thread adds, changes and
    // removes the same twenty devices.
    void readsFromAnotherThreadDuringChanges()
    {
        CDevManager *m = manager();
        std::atomic<bool> stop{false};
        std::atomic<int> reads{0};
        QThread *reader = QThread::create([&] {
            while (!stop) {
                DeviceDBInfo d;
                GroupChannelRecord c;
                for (int id = 1; id <= 20; ++id) {
                    if (m->getDevice(id, &d) && d.deviceId != id)
                        qFatal("record of another device");
                    m->getChannel(id, 1, 1, &c);
                }
                const QMap<int, DeviceDBInfo> all = m->getAllDevices();
                for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
                    if (it.key() != it->deviceId)
                        qFatal("map key and record disagree");
                }
                m->getAllGroups();
                ++reads;
            }
        });
        reader->start();
        // The later rounds add the same ids again right after their removal. With the alarms kept,
        // a removal stops newDeviceId() from handing out the id but does not stop an explicit add.
        for (int round = 0; round < 3; ++round) {
            for (int id = 1; id <= 20; ++id) {
                DeviceDBInfo d = makeDevice(id, QStringLiteral("D%1").arg(id), 2, 1, 1, id);
                QVERIFY(m->addDevice(d, true));
            }
            for (int id = 1; id <= 20; ++id) {
                // Three video inputs instead of two and a new serial number make the answer
                // rewrite the group as well, so that records and groups both change under the
                // reader.
                notify(LogicCode::LoginDevice, QString::number(id), 1, 3, 0, 1, "S");
                DeviceDBInfo d;
                QVERIFY(m->getDevice(id, &d));
                d.name += "x";
                m->modifyDevice(d);
            }
            for (int id = 1; id <= 20; ++id)
                m->deleteDevice(id, false);
        }
        // Waits until the reader has finished at least one full pass, so the test cannot succeed
        // without having read at all.
        QTRY_VERIFY_WITH_TIMEOUT(reads > 0, 30000);
        stop = true;
        // The flag must be set first, since the reader's loop has no other way to end, and the
        // thread object may be deleted only after the thread has stopped.
        reader->wait();
        delete reader;
        QVERIFY(m->getAllDevices().isEmpty());
        QVERIFY(m->getAllGroups().isEmpty());
    }
};

// Runs with a core application and no display. The moc file included below is needed because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCDevManager)
#include "tst_CDevManager.moc"
