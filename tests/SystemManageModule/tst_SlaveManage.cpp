/*
 * Checks how sub-stations, their channel links and their user accounts are edited, stored and
 * pushed to a back end. An edit is gathered in the manager by resetEdit() or loadEdit() and the
 * edit setters, then saveEdit() writes the store and, only if that succeeds, calls the back end.
 * Most tests run on SlaveFixture, whose fake back end logs calls as text in order, so a test
 * clears that log before the step it examines. Login states change through notices delivered by
 * hand and through timer ticks called directly. Three tests use a real store file in a temporary
 * folder instead.
 */
#include "SlaveFixture.h"
#include "ChannelKey.h"
#include "SlaveChannelBlock.h"
#include "SlaveManage.h"
#include "SqlSlaveStore.h"
#include "Utf8Text.h"

#include "DEVICENOTICE.h"
#include "LogicMdlCodes.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Copies the bytes because an offset in the block need not be aligned for an int; the value is
// read in the machine's byte order. Nothing checks the range, so callers compare the block's size
// first.
int intAt(const QByteArray &block, int offset)
{
    qint32 v = 0;
    std::memcpy(&v, block.constData() + offset, sizeof v);
    return v;
}

} // namespace

// There are no members: each test builds its own manager and store, so none depends on what
// another left behind.
class tst_SlaveManage : public QObject
{
    Q_OBJECT
private slots:
    void storeRoundTripKeepsRowsAndNumbersThem();
    void rawFileHoldsNoPasswordInClear();
    void readServicesOnUnknownIds();
    void loginTimerByState_data();
    void loginTimerByState();
    void loginTimerVisitsOnePerTickAndSurvivesDeletions();
    void loginAnswersAndOfflineNotices();
    void addPushesUsersAndChannels();
    void modifyDeletesStoredUsersFirstAndMovesToTheEnd();
    void deleteRemovesAccountsAndLogsOut();
    void channelBlockHoldsAtMostThirtyTwoEntries();
    void channelKeysRefusedAtEntry();
    void failedStoreWriteChangesNothing();
    void failedModificationKeepsTheStoredRows();
    void failedPushesAreToldWithTheName();
    void removedDeviceTakesItsLinks();
    void removedDeviceOfManyChannelsKeepsTheNextDevicesLinks();
    void wizardTestLoginIsWithdrawn();
};

// Saves two sub-stations through one manager and reads them through a second one on the same file,
// so the values compared must have gone through the disk.
void tst_SlaveManage::storeRoundTripKeepsRowsAndNumbersThem()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("db_substation.db"));
    {
        auto *backEnd = new FakeSlaveBackEnd;
        SlaveManage m(new SqlSlaveStore(file), backEnd);
        // An empty store reports 10000, which makes 10001 the first id given out.
        QCOMPARE(m.maxSlaveId(), 10000);
        m.setEditMode(SlaveManage::AddMode);
        for (int n = 0; n < 2; ++n) {
            // Empties the edit data between the rounds. Users are appended, so the first round's
            // op0 could otherwise be saved again under the second sub-station.
            m.resetEdit();
            SlaveDBInfo s;
            s.ID = m.maxSlaveId() + 1;
            Utf8Text::copy(s.Name, QStringLiteral("站点 %1").arg(n));
            Utf8Text::copy(s.IP, QStringLiteral("10.0.0.%1").arg(n + 1));
            s.Port = 8000 + n;
            Utf8Text::copy(s.UserName, QStringLiteral("admin"));
            Utf8Text::copy(s.PassWd, QStringLiteral("pw%1").arg(n));
            Utf8Text::copy(s.Remark, QStringLiteral("remark"));
            m.setEditSlave(s);
            // A key is device * 10000 + channel * 10 + a last digit, so these are channels 1 and 2
            // of device 1. Both sub-stations link the same two.
            m.setEditChannelKeys({10011, 10021});
            SlaveUserDBInfo u;
            // Both rounds hand in the same user id on purpose. The second user comes back as
            // 10002, so saving numbers the rows itself and ignores this value.
            u.ID = 10001;
            Utf8Text::copy(u.Name, QStringLiteral("op%1").arg(n));
            Utf8Text::copy(u.PassWd, QStringLiteral("userpw"));
            u.Right[SubStationUserRights::Preview] = 'R';
            m.appendEditUser(u);
            QVERIFY(m.saveEdit().stored);
        }
    }
    SlaveManage again(new SqlSlaveStore(file), new FakeSlaveBackEnd);
    QList<SlaveDBInfo> list;
    again.getSlaveList(list);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].ID, 10001);
    QCOMPARE(list[1].ID, 10002);
    QCOMPARE(Utf8Text::read(list[0].Name), QStringLiteral("站点 0"));
    QCOMPARE(Utf8Text::read(list[1].PassWd), QStringLiteral("pw1"));
    QCOMPARE(list[1].Port, 8001);
    // A sub-station read from the store starts as not logged in.
    QCOMPARE(list[1].State, -1);
    const QList<SlaveLinkDBInfo> links = again.linksOf(10002);
    QCOMPARE(links.size(), 2);
    // Link ids run on across sub-stations: the first took 10001 and 10002, the second gets 10003
    // and 10004.
    QCOMPARE(links[0].ID, 10003);
    QCOMPARE(links[1].ID, 10004);
    QCOMPARE(links[1].ChannelId, 10021);
    const QList<SlaveUserDBInfo> users = again.usersOf(10002);
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0].ID, 10002);
    QCOMPARE(Utf8Text::read(users[0].PassWd), QStringLiteral("userpw"));
    QCOMPARE(users[0].Right[SubStationUserRights::Preview], 'R');
    QCOMPARE(again.maxLinkId(), 10004);
}

// Looks for the passwords in the bytes of the store file, not through the store, which would hand
// them back readable.
void tst_SlaveManage::rawFileHoldsNoPasswordInClear()
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());   // the installation key lives in the data folder
    const QString file = dir.filePath(QStringLiteral("db_substation.db"));
    {
        SlaveManage m(new SqlSlaveStore(file), new FakeSlaveBackEnd);
        m.resetEdit();
        SlaveDBInfo s;
        s.ID = 10001;
        Utf8Text::copy(s.Name, QStringLiteral("north"));
        Utf8Text::copy(s.PassWd, QStringLiteral("StationPassword77"));
        m.setEditSlave(s);
        SlaveUserDBInfo u;
        Utf8Text::copy(u.Name, QStringLiteral("guard"));
        Utf8Text::copy(u.PassWd, QStringLiteral("UserPassword88"));
        m.appendEditUser(u);
        QVERIFY(m.saveEdit().stored);
    }
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The name is the control: finding it shows that the row is in the bytes read. Without it, the
    // missing passwords would prove nothing.
    QVERIFY(bytes.contains("north"));
    QVERIFY(!bytes.contains("StationPassword77"));
    QVERIFY(!bytes.contains("UserPassword88"));
    // Leaves the temporary folder before it is removed, so later tests do not run in a folder that
    // is gone.
    QDir::setCurrent(old);
}

void tst_SlaveManage::readServicesOnUnknownIds()
{
    SlaveFixture f;
    const int id = f.add(QStringLiteral("east"));
    SlaveDBInfo out;
    // A marker that shows whether a failed lookup writes to the caller's record.
    Utf8Text::copy(out.Name, QStringLiteral("untouched"));
    QVERIFY(!f.manager.getSlaveInfo(id + 1, out));
    QCOMPARE(Utf8Text::read(out.Name), QStringLiteral("untouched"));
    QCOMPARE(f.manager.getSlaveName(id + 1), QString());
    QCOMPARE(f.manager.getSlaveName(id), QStringLiteral("east"));
    // A handed-out copy does not follow later changes.
    QList<SlaveDBInfo> copy;
    f.manager.getSlaveList(copy);
    f.add(QStringLiteral("west"));
    QCOMPARE(copy.size(), 1);
}

// The timer leaves a sub-station alone when it is online, has a wrong password or is locked. The
// other states here, time-outs, busy and an unlisted failure among them, are tried again.
void tst_SlaveManage::loginTimerByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("sent");
    QTest::newRow("not logged in") << -1 << true;
    QTest::newRow("online") << 1 << false;
    QTest::newRow("wrong password") << -9998 << false;
    QTest::newRow("locked") << -9996 << false;
    QTest::newRow("time-out") << -9997 << true;
    QTest::newRow("back end time-out") << -9930 << true;
    QTest::newRow("busy") << -9994 << true;
    QTest::newRow("other failure") << -5 << true;
}

void tst_SlaveManage::loginTimerByState()
{
    QFETCH(int, state);
    QFETCH(bool, sent);
    SlaveFixture f;
    const int id = f.add(QStringLiteral("one"));
    // A newly added sub-station is already at -1, so that row needs no notice.
    if (state != -1)
        deliverNotice(f.manager, LogicCode::LoginDevice, id, state);
    f.backEnd->calls.clear();
    // With one sub-station stored, both ticks come to it. No answer arrives in between, so the
    // state stays and the result is two logins or none.
    f.manager.onLoginTimer();
    f.manager.onLoginTimer();
    QCOMPARE(f.backEnd->calls.count(QStringLiteral("login %1").arg(id)), sent ? 2 : 0);
    if (sent) {
        // The request is built from the stored row, with the password readable again; the last
        // three values are the same for the sub-station whatever its state.
        const DeviceDBInfo &r = f.backEnd->lastLogin;
        QCOMPARE(r.ip, QStringLiteral("10.0.0.1"));
        QCOMPARE(r.port, 8000);
        QCOMPARE(r.passwd, QStringLiteral("secret"));
        QCOMPARE(r.manufactory, 1);
        QCOMPARE(r.addingMode, 1);
        QCOMPARE(r.devclass, 2);
    }
}

// The timer keeps a position in the list and moves on by one per tick. Deleting rows between ticks
// must neither leave that position past the end nor stop the round.
void tst_SlaveManage::loginTimerVisitsOnePerTickAndSurvivesDeletions()
{
    SlaveFixture f;
    f.manager.onLoginTimer();   // nothing stored: nothing sent
    QVERIFY(f.backEnd->calls.isEmpty());
    const int a = f.add(QStringLiteral("a"));
    const int b = f.add(QStringLiteral("b"));
    const int c = f.add(QStringLiteral("c"));
    f.backEnd->calls.clear();
    // These ticks visit positions 0 and 1 and leave the cursor at 2, which is c.
    f.manager.onLoginTimer();
    f.manager.onLoginTimer();
    QCOMPARE(f.backEnd->calls, QStringList({QStringLiteral("login %1").arg(a), QStringLiteral("login %1").arg(b)}));
    // The cursor is at the last one; it goes, and the next tick starts over.
    f.manager.deleteSlave(c);
    // Deleting logs calls of its own, such as the logout, so the log is cleared after it and not
    // before.
    f.backEnd->calls.clear();
    f.manager.onLoginTimer();
    QCOMPARE(f.backEnd->calls, QStringList{QStringLiteral("login %1").arg(a)});
    // The one under the cursor goes: the next one takes its place.
    f.manager.deleteSlave(b);
    f.backEnd->calls.clear();
    // The last tick went to a and left the cursor at position 1. With b gone that is past the end
    // of a one-entry list, so the tick starts over at a.
    f.manager.onLoginTimer();
    QCOMPARE(f.backEnd->calls, QStringList{QStringLiteral("login %1").arg(a)});
}

// Four notices, two signals: the login answer and the offline alarm change the state. Another
// alarm type and an answer for an unknown id must change nothing and stay silent.
void tst_SlaveManage::loginAnswersAndOfflineNotices()
{
    SlaveFixture f;
    const int id = f.add(QStringLiteral("one"));
    QSignalSpy spy(&f.manager, &SlaveManage::signalSlaveInfo);
    deliverNotice(f.manager, LogicCode::LoginDevice, id, 1);
    QCOMPARE(f.state(id), 1);
    deliverNotice(f.manager, LogicCode::DeviceAlarm, id, 1, AlarmType::DeviceOffline);
    QCOMPARE(f.state(id), -1);
    deliverNotice(f.manager, LogicCode::DeviceAlarm, id, 1, AlarmType::MotionDetect);
    deliverNotice(f.manager, LogicCode::LoginDevice, id + 7, 1);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0], (QList<QVariant>{id, 1}));
    QCOMPARE(spy[1], (QList<QVariant>{id, -1}));
}

// Adding pushes the accounts one by one in the order entered, then all channels in a single block.
// The offsets below fix that block's binary layout, so moving a field breaks what the receiver
// reads.
void tst_SlaveManage::addPushesUsersAndChannels()
{
    SlaveFixture f;
    DeviceDBInfo cam;
    cam.deviceId = 3;
    cam.ip = QStringLiteral("192.168.10.3");
    cam.port = 8000;
    cam.user = QStringLiteral("admin");
    cam.passwd = QStringLiteral("cam-pw");
    f.backEnd->devices.insert(3, cam);
    // Only device 3 is in the directory; the key of device 4 is there for the case of an unknown
    // device.
    const int id = f.add(QStringLiteral("one"), {QStringLiteral("alice"), QStringLiteral("bob")},
                         {ChannelKey::MakeChannelKey(3, 2, 1), ChannelKey::MakeChannelKey(4, 1, 1)});
    QCOMPARE(f.backEnd->calls, QStringList({QStringLiteral("add %1 alice").arg(id), QStringLiteral("add %1 bob").arg(id),
                                           QStringLiteral("channels %1").arg(id)}));
    QCOMPARE(f.backEnd->passwords, QStringList({QStringLiteral("alice-pw"), QStringLiteral("bob-pw")}));
    const QByteArray block = f.backEnd->blocks.value(0);
    // 32 entries of 440 bytes, sent in full even for two channels.
    QCOMPARE(block.size(), 14080);
    // The text ends at its first zero byte. The offsets leave 256 bytes for the address (4 to 260)
    // and 64 each for user (264 to 328) and password (328 to 392).
    QCOMPARE(QByteArray(block.constData() + 4), QByteArray("192.168.10.3"));
    QCOMPARE(intAt(block, 260), 8000);
    QCOMPARE(QByteArray(block.constData() + 264), QByteArray("admin"));
    QCOMPARE(QByteArray(block.constData() + 328), QByteArray("cam-pw"));
    // Channels count from 0 in the block and from 1 in the key: channel 2 is written as 1.
    QCOMPARE(intAt(block, 392), 1);
    QCOMPARE(intAt(block, 396), 1);
    QCOMPARE(intAt(block, 404), 1);
    // A device the directory no longer holds: empty entry with its channel.
    QCOMPARE(QByteArray(block.constData() + 440 + 4), QByteArray());
    QCOMPARE(intAt(block, 440 + 260), 0);
    QCOMPARE(intAt(block, 440 + 392), 0);
    // The third entry is unused and has 0 where the first has 1.
    QCOMPARE(intAt(block, 880 + 396), 0);
}

// A modification removes the accounts as they were stored and then adds the edited ones. The order
// matters because the back end is told names: after a rename, the old name is known only from the
// stored rows.
void tst_SlaveManage::modifyDeletesStoredUsersFirstAndMovesToTheEnd()
{
    SlaveFixture f;
    const int first = f.add(QStringLiteral("first"), {QStringLiteral("alice"), QStringLiteral("bob")}, {10011});
    const int second = f.add(QStringLiteral("second"), {QStringLiteral("dave")});
    f.backEnd->calls.clear();
    // Puts the state at 1, so that its return to -1 after saving can be seen.
    deliverNotice(f.manager, LogicCode::LoginDevice, first, 1);

    f.manager.setEditMode(SlaveManage::ModifyMode);
    f.manager.loadEdit(first);
    // bob is renamed, alice removed, carol added.
    QList<SlaveUserDBInfo> users;
    f.manager.getEditUsers(users);
    // A copy that keeps bob's id; updateEditUser() has to find the edited entry by that id, as the
    // name is about to differ.
    SlaveUserDBInfo bob = users[1];
    Utf8Text::copy(bob.Name, QStringLiteral("robert"));
    f.manager.updateEditUser(bob);
    f.manager.removeEditUser(users[0].ID);
    f.appendUser(QStringLiteral("carol"));
    QVERIFY(f.manager.saveEdit().stored);

    // bob is deleted under his old name though he was only renamed. The second sub-station's
    // account does not appear at all.
    QCOMPARE(f.backEnd->calls,
             QStringList({QStringLiteral("delete %1 alice").arg(first), QStringLiteral("delete %1 bob").arg(first),
                          QStringLiteral("add %1 robert").arg(first), QStringLiteral("add %1 carol").arg(first),
                          QStringLiteral("channels %1").arg(first)}));
    // The changed sub-station is taken out and put back at the end of the list, so positions held
    // from before a save are no longer valid.
    QCOMPARE(f.ids(), QList<int>({second, first}));
    QCOMPARE(f.state(first), -1);
    const QList<SlaveUserDBInfo> stored = f.manager.usersOf(first);
    QCOMPARE(stored.size(), 2);
    // alice, bob and dave had 10001 to 10003. The first two rows went and dave's stayed, so robert
    // gets 10004, the highest id plus one.
    QCOMPARE(stored[0].ID, 10004);   // numbered after the rows that stayed
    QCOMPARE(f.store->rows.users.size(), 3);
    QCOMPARE(f.store->rows.slaves.size(), 2);
}

// Accounts are removed before the logout, while the session is still there. Links and users go
// from the store together with the sub-station.
void tst_SlaveManage::deleteRemovesAccountsAndLogsOut()
{
    SlaveFixture f;
    const int id = f.add(QStringLiteral("one"), {QStringLiteral("alice")}, {10011});
    f.backEnd->calls.clear();
    QSignalSpy changed(&f.manager, &SlaveManage::signalSlaveListChanged);
    QVERIFY(f.manager.deleteSlave(id).stored);
    QCOMPARE(f.backEnd->calls,
             QStringList({QStringLiteral("delete %1 alice").arg(id), QStringLiteral("logout %1").arg(id)}));
    QVERIFY(f.ids().isEmpty());
    QVERIFY(f.manager.linksOf(id).isEmpty());
    QVERIFY(f.store->rows.users.isEmpty());
    QCOMPARE(changed.size(), 1);
    // Unknown id: nothing happens.
    f.backEnd->calls.clear();
    // An unknown id counts as success, as there is nothing left to remove, and makes no call to
    // the back end.
    QVERIFY(f.manager.deleteSlave(id).stored);
    QVERIFY(f.backEnd->calls.isEmpty());
}

// The builder stops at 32 entries by itself: of 40 keys the last eight are dropped, and the block
// keeps its size.
void tst_SlaveManage::channelBlockHoldsAtMostThirtyTwoEntries()
{
    QList<int> keys;
    for (int n = 1; n <= 40; ++n)
        keys << ChannelKey::MakeChannelKey(1, n, 1);
    // The lookup finds no device, and the entries still get their channel and the value at offset
    // 396.
    const QByteArray block = SlaveChannelBlock::build(keys, [](int, DeviceDBInfo *) { return false; });
    QCOMPARE(block.size(), 14080);
    // The last entry has index 31 and holds channel 32, written as 31.
    QCOMPARE(intAt(block, 31 * 440 + 392), 31);
    QCOMPARE(intAt(block, 31 * 440 + 396), 1);
}

// The limits of the block are checked before saving: an empty text means the keys are accepted,
// anything else is the message to show.
void tst_SlaveManage::channelKeysRefusedAtEntry()
{
    SlaveFixture f;
    QList<int> keys;
    for (int n = 1; n <= 32; ++n)
        keys << ChannelKey::MakeChannelKey(1, n, 1);
    QCOMPARE(f.manager.checkChannelKeys(keys), QString());
    keys << ChannelKey::MakeChannelKey(2, 1, 1);
    QVERIFY(!f.manager.checkChannelKeys(keys).isEmpty());

    DeviceDBInfo longUser;
    longUser.name = QStringLiteral("gate");
    // The user field has 64 bytes with its closing zero, so 64 characters are one too many and 63
    // just fit. The refusal names the device so that the user can find it.
    longUser.user = QString(64, QLatin1Char('u'));
    f.backEnd->devices.insert(5, longUser);
    QVERIFY(f.manager.checkChannelKeys({ChannelKey::MakeChannelKey(5, 1, 1)}).contains(QStringLiteral("gate")));
    longUser.user = QString(63, QLatin1Char('u'));
    f.backEnd->devices.insert(5, longUser);
    QCOMPARE(f.manager.checkChannelKeys({ChannelKey::MakeChannelKey(5, 1, 1)}), QString());
}

// With the store refusing writes, adding, changing, deleting and removing a device's links must
// all leave the manager's lists as they were and send nothing, or the memory and the back end
// would run ahead of the file.
void tst_SlaveManage::failedStoreWriteChangesNothing()
{
    SlaveFixture f;
    const int id = f.add(QStringLiteral("one"), {QStringLiteral("alice")}, {10011});
    f.backEnd->calls.clear();
    f.store->failWrites = true;

    // The fixture returns 0 in place of an id when saving failed.
    QCOMPARE(f.add(QStringLiteral("two")), 0);
    f.manager.setEditMode(SlaveManage::ModifyMode);
    f.manager.loadEdit(id);
    f.manager.setEditChannelKeys({});
    QVERIFY(!f.manager.saveEdit().stored);
    QVERIFY(!f.manager.deleteSlave(id).stored);
    // The range covers channel 1 of device 1, so the link 10011 would go if the write succeeded.
    f.manager.removeDeviceChannels(1, 4);

    QCOMPARE(f.ids(), QList<int>{id});
    QCOMPARE(f.manager.linksOf(id).size(), 1);
    QCOMPARE(f.manager.usersOf(id).size(), 1);
    QVERIFY(f.backEnd->calls.isEmpty());
}

// The store file itself: a modification whose writing fails half way (two
// links under one id) leaves the sub-station's former rows in place.
void tst_SlaveManage::failedModificationKeepsTheStoredRows()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("db_substation.db"));
    SqlSlaveStore store(file);
    SlaveDBInfo s;
    s.ID = 10001;
    Utf8Text::copy(s.Name, QStringLiteral("north"));
    SlaveLinkDBInfo link;
    link.ID = 10001;
    link.PID = s.ID;
    link.ChannelId = 10011;
    SlaveUserDBInfo u;
    u.ID = 10001;
    u.PID = s.ID;
    Utf8Text::copy(u.Name, QStringLiteral("alice"));
    // The first argument is the id of the sub-station to replace; 0 adds a new one.
    QVERIFY(store.write(0, s, {link}, {u}));

    SlaveDBInfo renamed = s;
    Utf8Text::copy(renamed.Name, QStringLiteral("south"));
    SlaveLinkDBInfo twice = link;
    twice.ChannelId = 10021;
    // Both links carry id 10001, so the second cannot be written. By then the new name may already
    // be in, and only undoing the whole write brings the former rows back.
    QVERIFY(!store.write(s.ID, renamed, {link, twice}, {}));

    ISlaveStore::Contents kept;
    QVERIFY(store.load(kept));
    QCOMPARE(kept.slaves.size(), 1);
    QCOMPARE(Utf8Text::read(kept.slaves[0].Name), QStringLiteral("north"));
    QCOMPARE(kept.links.size(), 1);
    QCOMPARE(kept.links[0].ChannelId, 10011);
    // The refused write carried no users, so alice is kept only if the removal of the old rows was
    // undone too.
    QCOMPARE(kept.users.size(), 1);
}

// A push that fails does not undo the save: the outcome says stored and lists one text for the
// account and one for the channels.
void tst_SlaveManage::failedPushesAreToldWithTheName()
{
    SlaveFixture f;
    f.backEnd->result = -1;
    f.backEnd->channelResult = -1;
    f.manager.resetEdit();
    SlaveDBInfo s;
    s.ID = 10001;
    Utf8Text::copy(s.Name, QStringLiteral("harbour"));
    f.manager.setEditSlave(s);
    f.appendUser(QStringLiteral("alice"));
    const SlaveManage::Outcome out = f.manager.saveEdit();
    QVERIFY(out.stored);
    QCOMPARE(out.failures.size(), 2);
    for (const QString &failure : out.failures)
        QVERIFY2(failure.contains(QStringLiteral("harbour")), qPrintable(failure));
    QVERIFY(out.failures[0].contains(QStringLiteral("alice")));
}

void tst_SlaveManage::removedDeviceTakesItsLinks()
{
    SlaveFixture f;
    const int a = f.add(QStringLiteral("a"), {}, {10011, 10021, 20011});
    const int b = f.add(QStringLiteral("b"), {}, {10021});
    // The second argument is the number of channels the device had; with 0 no key is covered and
    // the links stay.
    f.manager.removeDeviceChannels(1, 0);
    QCOMPARE(f.manager.linksOf(a).size(), 3);
    // Two channels cover the keys 10011 and 10021, which go from both sub-stations. 20011 belongs
    // to device 2 and stays.
    f.manager.removeDeviceChannels(1, 2);
    QCOMPARE(f.manager.linksOf(a).size(), 1);
    QCOMPARE(f.manager.linksOf(a)[0].ChannelId, 20011);
    QVERIFY(f.manager.linksOf(b).isEmpty());
    QCOMPARE(f.store->rows.links.size(), 1);
}

// Device 1's channel 1001 would have device 2's channel 1 as its key.
void tst_SlaveManage::removedDeviceOfManyChannelsKeepsTheNextDevicesLinks()
{
    SlaveFixture f;
    const int a = f.add(QStringLiteral("a"), {}, {ChannelKey::MakeChannelKey(1, 999, 1), 20011});
    // Channel 999 has key 19991 and must go. Counting on to channel 1001 would give 10000 + 10010
    // + 1 = 20011 and take device 2's link, so the range has to end before the keys reach the next
    // device.
    f.manager.removeDeviceChannels(1, 1200);
    QCOMPARE(f.manager.linksOf(a).size(), 1);
    QCOMPARE(f.manager.linksOf(a)[0].ChannelId, 20011);
    QCOMPARE(f.store->rows.links.size(), 1);
}

void tst_SlaveManage::wizardTestLoginIsWithdrawn()
{
    SlaveFixture f;
    const int id = f.add(QStringLiteral("one"));
    deliverNotice(f.manager, LogicCode::LoginDevice, id, 1);
    f.backEnd->calls.clear();
    // An id that is not stored is logged out as well, as a sub-station still being entered has no
    // row yet.
    f.manager.withdrawTestLogin(id + 1);
    f.manager.withdrawTestLogin(id);
    QCOMPARE(f.backEnd->calls,
             QStringList({QStringLiteral("logout %1").arg(id + 1), QStringLiteral("logout %1").arg(id)}));
    // A stored one lost its session with the test: the timer logs it in again.
    QCOMPARE(f.state(id), -1);
}

// No widgets are used here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(tst_SlaveManage)
#include "tst_SlaveManage.moc"
