/*
 * Checks the alarm store: writing alarms and their media rows singly and in batches, searching,
 * paging, streaming, deleting, and removing all of a device's alarms in the background. Each test
 * works on db_alarm.db in a temporary working directory, calls the store's methods, and looks
 * behind them with plain SQL on the store's own connection. Media files are deleted apart from
 * their rows: a deletion queues them, and a later run or the store's release removes those that
 * lie in the configured folders. The removal tests at the end drive DeviceAlarmRemoval turn by
 * turn, with a scripted store, a fake clock, or a second connection that holds the real file
 * locked. Ids given out by one call are used by the next, so the order within a test matters.
 */
#include "AlarmSearchReference.h"
#include "EventDBInfo.h"
#include "SqlEventDatabase.h"
#include "SqlStatement.h"
#include "SqliteHandle.h"
#include "StatementWatch.h"
#include "StoreBusyWait.h"
#include "Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// A subtype of 0 means the same as the type: alarm(t, 1, 2, 7, 1) has subtype 1, while passing 51
// after type 50 keeps 51. Channels are counted from 1 here, but the store writes them counted from
// 0.
EventDBInfo alarm(const char *time, int type, int level, int dev, int chan, int subType = 0)
{
    EventDBInfo e;
    Utf8Text::copy(e.alarmTime, QString::fromLatin1(time));
    e.alarmType = type;
    e.alarmSubType = subType ? subType : type;
    e.alarmLevel = level;
    e.dev = dev;
    e.chan = chan;
    return e;
}

using AlarmSearchReference::anyCondition;

// Returns -1 both for a failing query and for one without a row, so an error cannot pass for a
// count of 0. It reads on the store's connection and therefore sees just what the store sees.
int scalar(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// "alarmid devid picture" of every media row, in id order.
QStringList mediaRows()
{
    // A failing query gives a list with one odd entry, not an empty one, so a test that expects no
    // rows does not pass by accident.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    QStringList rows;
    if (!q.exec(QStringLiteral("select alarmid, devid, picture from table_alarm_media order by id")))
        return {QStringLiteral("query failed")};
    while (q.next())
        rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    return rows;
}

// The media rows of three alarms with ids 11 to 13 on devices 3 to 5.
const QStringList kThreeMediaRows{QStringLiteral("11 3 p0.jpg"), QStringLiteral("12 4 p1.jpg"),
                                  QStringLiteral("13 5 p2.jpg")};

// Collects ids in the order of the rows, so one comparison checks both which rows came and how
// they were sorted.
QList<int> ids(const QList<EventDBInfo> &rows)
{
    QList<int> out;
    for (const EventDBInfo &e : rows)
        out << e.id;
    return out;
}

// The same for a buffer with a count. With a count of 0 the pointer is not read, so a null result
// of an empty search is allowed.
QList<int> ids(EventDBInfo *rows, int n)
{
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << rows[i].id;
    return out;
}

} // namespace

// Each test function and each data row starts with an empty store in a new directory, which is why
// tests may count on ids that begin at 1.
class tst_SqlEventDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordCopyOwnsBuffers();
    void addAlarmStoresChannelFromZero();
    void duplicateNeedsSameDevice();
    void roundTripEveryField();
    void batchIdsAndMediaRows();
    void failedBatchWritesNothingAndNoMedia();
    void emptyBatch();
    void batchWithMedia_data();
    void batchWithMedia();
    void updateNotifiesOnlyWhenWritten();
    void deleteFilter_data();
    void deleteFilter();
    void searchConditions_data();
    void searchConditions();
    void deviceLevelAlarmsFollowSameConditions();
    void pagingStableWhileRowsArrive();
    void pageWithoutBoundTakesHead();
    void exportUsesSameTypeRule();
    void streamedReadIsNewestFirstInBatches_data();
    void streamedReadIsNewestFirstInBatches();
    void queryRefusesNonNullBuffer();
    void statistics();
    void mediaFilterByRowOrAlarm_data();
    void mediaFilterByRowOrAlarm();
    void mediaFilesDeletedOnlyInsideFolders();
    void mediaFilesStillQueuedAtShutdownAreDeleted();
    void clientFilesNamedByAlarmsAreKept_data();
    void clientFilesNamedByAlarmsAreKept();
    void damagedFileFailsCleanly();
    void deviceAlarmsGoInBatches();
    void deviceRemovalRunsOverTurnsOfTheEventLoop();
    void releaseEndsRemovalOnItsOwnFile();
    void exitStopsTheRemovalAfterItsBatch();
    void removalTurnsOnABusyOrFailedStore_data();
    void removalTurnsOnABusyOrFailedStore();
    void removalBacksOffAfterARefusedTurnOnly_data();
    void removalBacksOffAfterARefusedTurnOnly();
    void removalOutlastsAWriterCommittingDuringTheBatches_data();
    void removalOutlastsAWriterCommittingDuringTheBatches();
    void removalOutlastsALongReader_data();
    void removalOutlastsALongReader();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept so that cleanup() can leave the temporary directory before it is deleted.
    QString m_oldCwd;
    // Borrowed from the singleton and set to null by tests that release the store. It must be
    // fetched again with instance() before further use.
    SqlEventDatabase *db = nullptr;
};

void tst_SqlEventDatabase::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir.reset(new QTemporaryDir);
    // The store's file is db_alarm.db in the working directory, so the directory has to be changed
    // before the instance is made.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    db = SqlEventDatabase::instance();
    QVERIFY(db);
}

void tst_SqlEventDatabase::cleanup()
{
    // The notifier may hold references to locals of the test that has just returned, so it is
    // taken away before the store is released.
    SqlEventDatabase::setChangeNotifier(nullptr);
    // Also ends a device removal that is still under way, and with it calls into the test's
    // objects; those are guarded on their side as well.
    SqlEventDatabase::release();
    db = nullptr;
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// A record owns three separate buffers: the device list, the picture bytes and the targets. Copies
// must be deep, or two records would free the same memory.
void tst_SqlEventDatabase::recordCopyOwnsBuffers()
{
    EventDBInfo a;
    // The two arrays run in parallel, one channel for each device. A channel of -1 stands for the
    // whole device.
    const int devs[] = {7, 8};
    const int chans[] = {1, -1};
    a.setDeviceList(devs, chans, 2);
    a.setPictureData("jpeg", 4);
    EventTargetRect t = {{1, 2, 3, 4}};
    a.setTargets(&t, 1);
    EventDBInfo b(a);
    // An assignment that freed its own buffers before copying from the source would lose them
    // here.
    a = a; // self-assignment changes nothing
    QCOMPARE(a.listCount, 2);
    QVERIFY(b.devList != a.devList);
    // Writing through one record and reading through the other shows that the memory is not
    // shared.
    a.devList[0] = 99;
    QCOMPARE(b.devList[0], 7);
    QCOMPARE(b.targets[0].values[3], 4);
    QCOMPARE(QByteArray(b.pictureData, b.pictureLen), QByteArray("jpeg"));

    EventDBInfo c;
    c = EventDBInfo(); // a record without buffers leaves none behind
    // Assigning an empty record over a filled one has to clear pointers and lengths together; a
    // length left behind with a null pointer would lead later readers astray.
    b = c;
    QVERIFY(!b.devList && !b.pictureData && !b.targets);
    QCOMPARE(b.listCount + b.pictureLen + b.targetCount, 0);
}

// One call writes two rows, the alarm and its media row, tied by the new id that is also put into
// the record.
void tst_SqlEventDatabase::addAlarmStoresChannelFromZero()
{
    EventDBInfo e = alarm("2026-01-02 03:04:05", 1, 2, 7, 1);
    QVERIFY(db->addAlarm(e));
    QVERIFY(e.id >= 1);
    // Channel 1 of the record is stored as 0.
    QCOMPARE(scalar(QStringLiteral("select chan from table_alarm")), 0);
    QCOMPARE(scalar(QStringLiteral("select alarmid from table_alarm_media")), e.id);
    QVERIFY(db->isAlarmExist(e));
    const int firstId = e.id;
    // The record still carries the id from the first call. A refused duplicate must leave it
    // alone, as callers may go on using it to refer to the stored alarm.
    QVERIFY(!db->addAlarm(e)); // a duplicate writes nothing
    QCOMPARE(e.id, firstId);
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm")), 1);
}

// Time, type, level and channel agree, and only the device differs. Two devices raising the same
// alarm in the same second are two alarms.
void tst_SqlEventDatabase::duplicateNeedsSameDevice()
{
    EventDBInfo a = alarm("2026-01-02 03:04:05", 1, 2, 7, 1);
    EventDBInfo b = alarm("2026-01-02 03:04:05", 1, 2, 8, 1);
    QVERIFY(db->addAlarm(a));
    QVERIFY(!db->isAlarmExist(b));
    QVERIFY(db->addAlarm(b));
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm")), 2);
}

void tst_SqlEventDatabase::roundTripEveryField()
{
    // Type 11 and subtype 13 differ on purpose, as do most of the numbers below, so that two
    // columns swapped in a read or a write would show.
    EventDBInfo e = alarm("2026-03-04 05:06:07", 11, 3, 17, 5, 13);
    e.dealState = 19;
    e.dealResult = 100;
    Utf8Text::copy(e.picture, QStringLiteral("pic/a.jpg"));
    Utf8Text::copy(e.hisPicture, QStringLiteral("pic/pre_a.jpg"));
    Utf8Text::copy(e.video, QStringLiteral("vid/a.dav"));
    QVERIFY(db->addAlarm(e));
    e.alarmLevel = 4;
    e.dealResult = 1001;
    e.dealState = 100;
    // Characters of several bytes test the encoding, and the quote followed by "--" would cut off
    // the rest of a statement if the text were pasted into it.
    Utf8Text::copy(e.dealMan, QStringLiteral("处理人'; --"));
    Utf8Text::copy(e.linkInfo, QStringLiteral("+49 123"));
    Utf8Text::copy(e.dealView, QStringLiteral("opinion \"quoted\""));
    e.favorite = 1;
    e.marked = 1;
    // Handling result, handler, remarks and flags reach the row by this update, which finds it by
    // the id that addAlarm() filled in.
    QVERIFY(db->updateAlarm(e, false));

    EventDBInfo cond = anyCondition();
    // Searches for the updated value, so the row is found only if the update was written.
    cond.dealResult = 1001;
    EventDBInfo *rows = nullptr;
    int n = 0;
    QCOMPARE(db->queryAlarms(cond, &rows, &n), 1);
    const EventDBInfo &r = rows[0];
    QCOMPARE(r.id, e.id);
    // A row read from the alarm table carries the same number as its own id and as the alarm id;
    // the two differ only for media rows.
    QCOMPARE(r.alarmId, e.id);
    QCOMPARE(QString::fromUtf8(r.alarmTime), QStringLiteral("2026-03-04 05:06:07"));
    QCOMPARE(r.alarmType, 11);
    QCOMPARE(r.alarmSubType, 13);
    QCOMPARE(r.alarmLevel, 4);
    QCOMPARE(r.dev, 17);
    // Queries return the channel as stored, so 5 comes back as 4. A record that has been read must
    // not be written again without allowing for this.
    QCOMPARE(r.chan, 4); // stored counted from 0
    QCOMPARE(r.dealState, 100);
    QCOMPARE(r.dealResult, 1001);
    QCOMPARE(QString::fromUtf8(r.dealMan), QStringLiteral("处理人'; --"));
    QCOMPARE(QString::fromUtf8(r.linkInfo), QStringLiteral("+49 123"));
    QCOMPARE(QString::fromUtf8(r.dealView), QStringLiteral("opinion \"quoted\""));
    QCOMPARE(r.favorite, 1);
    QCOMPARE(r.marked, 1);
    QCOMPARE(QString::fromUtf8(r.picture), QStringLiteral("pic/a.jpg"));
    QCOMPARE(QString::fromUtf8(r.hisPicture), QStringLiteral("pic/pre_a.jpg"));
    QCOMPARE(QString::fromUtf8(r.video), QStringLiteral("vid/a.dav"));
    QVERIFY(db->freeAlarms(rows, n));

    EventDBInfo media;
    EventDBInfo filter;
    // The filter goes by alarm id and leaves the media row's own id unset; the answer has the
    // paths that were given to addAlarm().
    filter.alarmId = e.id;
    QVERIFY(db->getAlarmMedia(filter, media));
    QCOMPARE(media.alarmId, e.id);
    QCOMPARE(media.dev, 17);
    QCOMPARE(QString::fromUtf8(media.video), QStringLiteral("vid/a.dav"));
    // Freeing an empty result is allowed, so callers need no check of their own after a search
    // that found nothing.
    QVERIFY(db->freeAlarms(nullptr, 0));
}

void tst_SqlEventDatabase::batchIdsAndMediaRows()
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    // A row with id 10 is put in first so that the next ids are 11 to 13. A batch that numbered
    // its records from 1, or by their position in the list, would fail.
    QVERIFY(q.exec(QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, alarmlevel) "
                                  "values (10, '2020-01-01 00:00:00', 1, 1, 1)")));
    QList<EventDBInfo> list;
    for (int i = 0; i < 3; ++i) {
        EventDBInfo e = alarm("2026-01-01 00:00:00", 2, 1, 3 + i, 1);
        Utf8Text::copy(e.picture, QStringLiteral("p%1.jpg").arg(i));
        list << e;
    }
    QVERIFY(db->addAlarmList(list));
    QCOMPARE(ids(list), (QList<int>{11, 12, 13}));
    // Depends on the call before it: the media rows take their alarm ids from the records that
    // addAlarmList() has just filled in.
    QVERIFY(db->addAlarmMediaList(list));
    QCOMPARE(mediaRows(), kThreeMediaRows);
}

// A batch is stored whole or not at all. The second of two rows is refused, and the first must not
// remain.
void tst_SqlEventDatabase::failedBatchWritesNothingAndNoMedia()
{
    QList<EventDBInfo> list;
    list << alarm("2026-01-01 00:00:00", 2, 1, 3, 1);
    EventDBInfo bad = alarm("", 2, 1, 4, 1);
    list << bad;
    // A time of NULL breaks the NOT NULL column: make the second row fail.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    // The trigger refuses an alarm of device 4. SQLite's raise(abort) undoes only the failing
    // statement, so the first row disappears only because the store rolls its transaction back.
    QVERIFY(q.exec(QStringLiteral("create trigger no_dev4 before insert on table_alarm when new.dev = 4 "
                                  "begin select raise(abort, 'refused'); end")));
    QVERIFY(!db->addAlarmList(list));
    // The ids have to stay 0, because an id of a row that was rolled back would tie media rows to
    // an alarm that does not exist.
    QCOMPARE(list.at(0).id, 0);
    QCOMPARE(list.at(1).id, 0);
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm")), 0);
    // Records without an id are refused, so a caller that ignores the first failure still writes
    // nothing.
    QVERIFY(!db->addAlarmMediaList(list));
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm_media")), 0);
}

void tst_SqlEventDatabase::batchWithMedia_data()
{
    // SQL run before the batch; the trigger it creates makes one chosen insert fail.
    QTest::addColumn<QString>("trigger"); // refuses one row; empty: none
    QTest::addColumn<bool>("written");
    QTest::newRow("all written") << QString() << true;
    QTest::newRow("third alarm refused")
        << QStringLiteral("create trigger refuse before insert on table_alarm when new.dev = 5 "
                          "begin select raise(abort, 'refused'); end")
        << false;
    // The failure comes late here: alarms have been accepted when the media row of the middle one,
    // device 4, is refused. They must be undone too.
    QTest::newRow("second media row refused")
        << QStringLiteral("create trigger refuse before insert on table_alarm_media when new.devid = 4 "
                          "begin select raise(abort, 'refused'); end")
        << false;
}

void tst_SqlEventDatabase::batchWithMedia()
{
    QFETCH(QString, trigger);
    QFETCH(bool, written);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    QVERIFY(q.exec(QStringLiteral("insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, alarmlevel) "
                                  "values (10, '2020-01-01 00:00:00', 1, 1, 1)")));
    if (!trigger.isEmpty())
        QVERIFY(q.exec(trigger));
    QList<EventDBInfo> list;
    for (int i = 0; i < 3; ++i) {
        EventDBInfo e = alarm("2026-01-01 00:00:00", 2, 1, 3 + i, 1);
        Utf8Text::copy(e.picture, QStringLiteral("p%1.jpg").arg(i));
        list << e;
    }
    // Alarms and media rows go in one transaction, unlike the pair addAlarmList() and
    // addAlarmMediaList(), where the first may be stored and the second not.
    QCOMPARE(db->addAlarmsWithMedia(list), written);
    QCOMPARE(ids(list), written ? (QList<int>{11, 12, 13}) : (QList<int>{0, 0, 0}));
    // The row with id 10 was there before: it makes 4 with the batch and remains alone when the
    // batch is refused.
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm")), written ? 4 : 1);
    QCOMPARE(mediaRows(), written ? kThreeMediaRows : QStringList());
}

// An empty list is answered with false, not counted as a success with nothing to do.
void tst_SqlEventDatabase::emptyBatch()
{
    QList<EventDBInfo> empty;
    QVERIFY(!db->addAlarmList(empty));
    QVERIFY(!db->addAlarmMediaList(empty));
    QVERIFY(!db->addAlarmsWithMedia(empty));
    // No transaction was left open: a plain write still works.
    EventDBInfo e = alarm("2026-01-01 00:00:00", 1, 1, 1, 1);
    QVERIFY(db->addAlarm(e));
}

void tst_SqlEventDatabase::updateNotifiesOnlyWhenWritten()
{
    QList<QPair<int, bool>> calls;
    // Records each notification with the id and the flag. The list is captured by reference, which
    // is why cleanup() removes the notifier.
    SqlEventDatabase::setChangeNotifier([&](const EventDBInfo &r, bool raised) { calls << qMakePair(r.id, raised); });
    EventDBInfo e = alarm("2026-01-01 00:00:00", 1, 3, 1, 1);
    QVERIFY(db->addAlarm(e));
    e.alarmLevel = 4;
    QVERIFY(db->updateAlarm(e, true));
    EventDBInfo ghost = e;
    // No row has the id 999, so the update changes nothing, answers false and must not notify.
    ghost.id = 999;
    QVERIFY(!db->updateAlarm(ghost, false));
    // One call in total: adding does not notify, the written update does, and the one without a
    // row does not.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).first, e.id);
    QCOMPARE(calls.at(0).second, true);
    QCOMPARE(scalar(QStringLiteral("select alarmlevel from table_alarm")), 4);
}

// The last column is the number of alarms left of three. Fields left at 0 do not restrict, and
// those that are set must hold together.
void tst_SqlEventDatabase::deleteFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("chan");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("left");

    // Rows: (dev 7, chan 1, type 1/sub 1, t1), (dev 7, chan 2, type 2/sub 52, t2), (dev 8, chan 1, type 1, t1)
    QTest::newRow("all zero empties") << 0 << 0 << 0 << 0 << 0 << QString() << 0;
    QTest::newRow("id") << 1 << 0 << 0 << 0 << 0 << QString() << 2;
    QTest::newRow("device") << 0 << 7 << 0 << 0 << 0 << QString() << 1;
    // The filter counts channels from 1 like the records do: channel 2 matches the row stored with
    // 1, and the other two stay.
    QTest::newRow("device channel") << 0 << 7 << 2 << 0 << 0 << QString() << 2;
    QTest::newRow("type") << 0 << 0 << 0 << 1 << 0 << QString() << 1;
    QTest::newRow("subtype") << 0 << 0 << 0 << 0 << 52 << QString() << 2;
    QTest::newRow("time") << 0 << 0 << 0 << 0 << 0 << QStringLiteral("2026-01-01 00:00:01") << 1;
    // The text is compared as a value and equals no stored time, so all three rows stay. Pasted
    // into the statement it would have matched each of them.
    QTest::newRow("quote time finds none") << 0 << 0 << 0 << 0 << 0 << QStringLiteral("x' or '1'='1") << 3;
    QTest::newRow("channel -1 ignored") << 0 << 8 << -1 << 0 << 0 << QString() << 2;
}

void tst_SqlEventDatabase::deleteFilter()
{
    QFETCH(int, id);
    QFETCH(int, dev);
    QFETCH(int, chan);
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(QString, time);
    QFETCH(int, left);
    EventDBInfo a = alarm("2026-01-01 00:00:01", 1, 1, 7, 1);
    EventDBInfo b = alarm("2026-01-01 00:00:02", 2, 1, 7, 2, 52);
    EventDBInfo c = alarm("2026-01-01 00:00:01", 1, 1, 8, 1);
    QVERIFY(db->addAlarm(a) && db->addAlarm(b) && db->addAlarm(c));
    EventDBInfo f;
    f.id = id;
    f.dev = dev;
    f.chan = chan;
    f.alarmType = type;
    f.alarmSubType = subType;
    Utf8Text::copy(f.alarmTime, time);
    // Answers true for a filter that matches no row as well; the count below tells what was really
    // deleted.
    QVERIFY(db->deleteAlarm(f));
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm")), left);
}

// Each row sets one condition on top of one that matches anything, and names the ids expected from
// five known alarms.
void tst_SqlEventDatabase::searchConditions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QList<int>>("expected"); // ids in descending order

    // Rows (id): 1 dev7 ch1 type1 sub1 lvl1 t01 res0 ; 2 dev7 ch2 type5 ; 3 dev8 ch1 type50 sub51 lvl4 t03
    //            4 dev7 ch3 type22 (offline) ; 5 dev9 ch1 type1 lvl2 t05 res1001 man "Lee'; --" marked fav
    QTest::newRow("any (no type 5)") << QString() << QVariant() << QList<int>{5, 4, 3, 1};
    QTest::newRow("id") << "id" << QVariant(3) << QList<int>{3};
    QTest::newRow("type 5 asked") << "type" << QVariant(5) << QList<int>{2};
    QTest::newRow("subtype") << "subtype" << QVariant(51) << QList<int>{3};
    QTest::newRow("level") << "level" << QVariant(2) << QList<int>{5};
    QTest::newRow("result") << "result" << QVariant(1001) << QList<int>{5};
    // 0 is a value to search for here, not a sign for "any". Alarm 2 has the result 0 as well, but
    // is hidden by its type.
    QTest::newRow("result 0") << "result" << QVariant(0) << QList<int>{4, 3, 1};
    // Both time bounds are inclusive: alarm 3, at exactly 00:00:03, is found by this row and by
    // the next.
    QTest::newRow("begin") << "begin" << QVariant(QStringLiteral("2026-01-01 00:00:03")) << QList<int>{5, 4, 3};
    QTest::newRow("end") << "end" << QVariant(QStringLiteral("2026-01-01 00:00:03")) << QList<int>{3, 1};
    QTest::newRow("handler literal") << "man" << QVariant(QStringLiteral("Lee'; --")) << QList<int>{5};
    QTest::newRow("handler injection") << "man" << QVariant(QStringLiteral("x' or '1'='1")) << QList<int>{};
    QTest::newRow("marked") << "marked" << QVariant(1) << QList<int>{5};
    QTest::newRow("favourite 0") << "fav" << QVariant(0) << QList<int>{4, 3, 1};
    // The only alarm on channel 2 is of the hidden type 5. Alarm 4 comes from channel 3 all the
    // same, because type 22 concerns the device and is shown whichever of its channels is listed.
    QTest::newRow("device 7 ch 2 + device level") << "dev7ch2" << QVariant() << QList<int>{4};
    QTest::newRow("device 7 ch 1 + device level") << "dev7ch1" << QVariant() << QList<int>{4, 1};
    QTest::newRow("device 7 whole") << "dev7all" << QVariant() << QList<int>{4, 1};
    // The list names channel 1 while alarm 4 was stored for channel 3, so only the device-level
    // rule can find it.
    QTest::newRow("device 7 type 22") << "dev7type22" << QVariant() << QList<int>{4};
    // An entry for device 0 is dropped from the list, and with no entry left the search is not
    // restricted by device.
    QTest::newRow("device 0 skipped") << "dev0" << QVariant() << QList<int>{5, 4, 3, 1};
}

// Puts one condition through three ways of reading, the count, the export and the page, which must
// agree on the rows found.
void tst_SqlEventDatabase::searchConditions()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QList<int>, expected);

    EventDBInfo rows[5] = {alarm("2026-01-01 00:00:01", 1, 1, 7, 1), alarm("2026-01-01 00:00:02", 5, 1, 7, 2),
                           alarm("2026-01-01 00:00:03", 50, 4, 8, 1, 51), alarm("2026-01-01 00:00:04", 22, 1, 7, 3),
                           alarm("2026-01-01 00:00:05", 1, 2, 9, 1)};
    // The store is new, so the five alarms get the ids 1 to 5 in this order, which the expected
    // lists rely on.
    for (EventDBInfo &r : rows)
        QVERIFY(db->addAlarm(r));
    rows[4].dealResult = 1001;
    Utf8Text::copy(rows[4].dealMan, QStringLiteral("Lee'; --"));
    rows[4].marked = 1;
    rows[4].favorite = 1;
    QVERIFY(db->updateAlarm(rows[4], false));

    EventDBInfo c = anyCondition();
    int dev[1] = {7};
    int chan[1] = {-1};
    if (field == QLatin1String("id"))
        c.id = value.toInt();
    else if (field == QLatin1String("type"))
        c.alarmType = value.toInt();
    else if (field == QLatin1String("subtype"))
        c.alarmSubType = value.toInt();
    else if (field == QLatin1String("level"))
        c.alarmLevel = value.toInt();
    else if (field == QLatin1String("result"))
        c.dealResult = value.toInt();
    else if (field == QLatin1String("begin"))
        Utf8Text::copy(c.beginTime, value.toString());
    else if (field == QLatin1String("end"))
        Utf8Text::copy(c.endTime, value.toString());
    else if (field == QLatin1String("man"))
        Utf8Text::copy(c.dealMan, value.toString());
    else if (field == QLatin1String("marked"))
        c.marked = value.toInt();
    else if (field == QLatin1String("fav"))
        c.favorite = value.toInt();
    else if (field.startsWith(QLatin1String("dev"))) {
        // Turns the name of the case into a channel: 2, 1, or -1 for the whole device.
        chan[0] = field == QLatin1String("dev7ch2") ? 2 : field == QLatin1String("dev7ch1") ? 1 : -1;
        if (field == QLatin1String("dev7type22")) {
            c.alarmType = 22;
            chan[0] = 1;
        }
        if (field == QLatin1String("dev0"))
            dev[0] = 0;
        c.setDeviceList(dev, chan, 1);
    }

    int count = -1;
    int newest = -1;
    // The number comes back twice, as the return value and through the pointer. The third argument
    // gets the highest id found, or 0 when there is none.
    QCOMPARE(db->getAlarmCount(c, &count, &newest), expected.size());
    QCOMPARE(count, expected.size());
    QCOMPARE(newest, expected.isEmpty() ? 0 : expected.first());

    // The export finds the same rows (newest time first, here the same order).
    EventDBInfo *out = nullptr;
    int n = 0;
    db->queryAlarms(c, &out, &n);
    QCOMPARE(ids(out, n), expected);
    db->freeAlarms(out, n);

    // Pages: ascending within the page. The bound replaces an id condition.
    out = nullptr;
    int delivered = 0;
    int found = 0;
    if (c.id < 1)
        c.maxId = newest;
    // Offset 0 and a limit of 50 take in all of the at most four matches, so only the selection
    // and the order within the page are at stake.
    db->queryAlarmsByPage(c, &out, &delivered, &found, 0, 50);
    QList<int> ascending = expected;
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(ids(out, delivered), ascending);
    db->freeAlarms(out, delivered);
}

void tst_SqlEventDatabase::deviceLevelAlarmsFollowSameConditions()
{
    // Device-level alarms of a listed device obey the id bound, level and handler like the rest.
    EventDBInfo a = alarm("2026-01-01 00:00:01", 22, 1, 7, 1);
    EventDBInfo b = alarm("2026-01-01 00:00:02", 1, 3, 7, 1);
    EventDBInfo c = alarm("2026-01-01 00:00:03", 20, 3, 7, 4);
    QVERIFY(db->addAlarm(a) && db->addAlarm(b) && db->addAlarm(c));
    EventDBInfo cond = anyCondition();
    int dev[1] = {7};
    int chan[1] = {1};
    cond.setDeviceList(dev, chan, 1);
    cond.alarmLevel = 3;
    int count = 0;
    int newest = 0;
    QCOMPARE(db->getAlarmCount(cond, &count, &newest), 2); // b and c, not a (level 1)
    // Alarm c was stored after b and has a higher id. If the bound held only for the channel part
    // of the search, c would slip into the page.
    cond.maxId = b.id;
    EventDBInfo *out = nullptr;
    int delivered = 0;
    int found = 0;
    db->queryAlarmsByPage(cond, &out, &delivered, &found, 0, 10);
    QCOMPARE(ids(out, delivered), QList<int>{b.id}); // c is above the bound
    db->freeAlarms(out, delivered);
}

// A client counts first and then fetches pages while alarms keep coming. The newest id of the
// count serves as upper bound, so the pages do not shift.
void tst_SqlEventDatabase::pagingStableWhileRowsArrive()
{
    QList<EventDBInfo> list;
    for (int i = 0; i < 120; ++i)
        list << alarm(QStringLiteral("2026-01-01 00:%1:%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).toLatin1().constData(), 1, 1, 1, 1);
    QVERIFY(db->addAlarmList(list));
    EventDBInfo cond = anyCondition();
    int count = 0;
    int newest = 0;
    QCOMPARE(db->getAlarmCount(cond, &count, &newest), 120);
    QCOMPARE(newest, list.last().id);

    // New alarms arrive between the count and the pages.
    QList<EventDBInfo> more;
    // Each of the seven goes to a device of its own, as they share one time and would otherwise be
    // refused as duplicates.
    for (int i = 0; i < 7; ++i)
        more << alarm("2026-02-01 00:00:00", 1, 1, 2 + i, 1);
    QVERIFY(db->addAlarmList(more));

    cond.maxId = newest;
    EventDBInfo *out = nullptr;
    int delivered = 0;
    int found = 0;
    QCOMPARE(db->queryAlarmsByPage(cond, &out, &delivered, &found, 50, 50), 50);
    // With a bound and a limit this is the size of the page, whereas the call with limit 0 below
    // reports all 120 matches.
    QCOMPARE(found, 50);
    // The 51st to 100th by descending id, in ascending order.
    QCOMPARE(out[0].id, newest - 99);
    // Skipping 50 from the top makes newest - 50 the first row taken and newest - 99 the last.
    // With ids 1 to 120 that is 70 down to 21, and the page lists them from 21 up to 70.
    QCOMPARE(out[49].id, newest - 50);
    db->freeAlarms(out, delivered);

    out = nullptr;
    // Only 120 - 100 = 20 alarms remain for the last page, and it begins with the oldest one.
    QCOMPARE(db->queryAlarmsByPage(cond, &out, &delivered, &found, 100, 50), 20);
    QCOMPARE(out[0].id, list.first().id);
    db->freeAlarms(out, delivered);

    out = nullptr;
    // Serves as a plain count: no buffer is allocated, so there is nothing to free.
    QCOMPARE(db->queryAlarmsByPage(cond, &out, &delivered, &found, 0, 0), 0); // limit 0 delivers nothing
    QVERIFY(!out);
    QCOMPARE(found, 120);
}

// Without an upper bound the offset has nothing fixed to count from, so the newest alarms are
// delivered. Of five, a limit of 2 gives the fourth and fifth in ascending order.
void tst_SqlEventDatabase::pageWithoutBoundTakesHead()
{
    QList<EventDBInfo> list;
    for (int i = 0; i < 5; ++i)
        list << alarm("2026-01-01 00:00:00", 1, 1, 1 + i, 1);
    QVERIFY(db->addAlarmList(list));
    EventDBInfo cond = anyCondition();
    EventDBInfo *out = nullptr;
    int delivered = 0;
    int found = 0;
    QCOMPARE(db->queryAlarmsByPage(cond, &out, &delivered, &found, 3, 2), 2); // offset ignored without a bound
    QCOMPARE(found, 5);
    QCOMPARE(ids(out, delivered), (QList<int>{list.at(3).id, list.at(4).id}));
    db->freeAlarms(out, delivered);
}

// The export leaves out type 5 just as the count and the pages do, so a list on screen and its
// export hold the same alarms.
void tst_SqlEventDatabase::exportUsesSameTypeRule()
{
    EventDBInfo a = alarm("2026-01-01 00:00:01", 5, 1, 1, 1);
    EventDBInfo b = alarm("2026-01-01 00:00:02", 1, 1, 1, 1);
    QVERIFY(db->addAlarm(a) && db->addAlarm(b));
    EventDBInfo cond = anyCondition();
    EventDBInfo *out = nullptr;
    int n = 0;
    QCOMPARE(db->queryAlarms(cond, &out, &n), 1);
    QCOMPARE(out[0].id, b.id);
    db->freeAlarms(out, n);
}

// Export All's read: the marked alarms and the condition's alarms merged,
// each once, newest first, never more than a batch at a time.
void tst_SqlEventDatabase::streamedReadIsNewestFirstInBatches_data()
{
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<QList<int>>("batchSizes");
    QTest::addColumn<QList<int>>("order"); // positions in the stored list below

    // The times of the alarms at positions 0 to 4 end in 01, 05, 03, 09 and 07. Position 4 matches
    // neither condition, which leaves 3, 1, 2, 0 from newest to oldest.
    QTest::newRow("one batch") << 10 << 0 << QList<int>{4} << QList<int>{3, 1, 2, 0};
    QTest::newRow("batches of 3") << 3 << 0 << QList<int>{3, 1} << QList<int>{3, 1, 2, 0};
    QTest::newRow("batches of 1") << 1 << 0 << QList<int>{1, 1, 1, 1} << QList<int>{3, 1, 2, 0};
    // The reader stops after the first batch of two, so the other two alarms are never handed
    // over.
    QTest::newRow("stopped after one batch") << 2 << 1 << QList<int>{2} << QList<int>{3, 1};
}

void tst_SqlEventDatabase::streamedReadIsNewestFirstInBatches()
{
    QFETCH(int, batchSize);
    QFETCH(int, stopAfter);
    QFETCH(QList<int>, batchSizes);
    QFETCH(QList<int>, order);

    // The alarms are deliberately not stored in the order of their times, so sorting by id would
    // give another result.
    QList<EventDBInfo> stored{alarm("2026-01-01 00:00:01", 1, 1, 1, 1), alarm("2026-01-01 00:00:05", 1, 1, 2, 1),
                              alarm("2026-01-01 00:00:03", 1, 1, 1, 2), alarm("2026-01-01 00:00:09", 1, 1, 3, 1),
                              alarm("2026-01-01 00:00:07", 1, 1, 4, 1)};
    QVERIFY(db->addAlarmList(stored));
    // Alarm 3 is marked; alarm 4 matches neither condition.
    stored[3].marked = 1;
    // The marked alarm belongs to device 3, which the second condition lists as well. It matches
    // both and must still be delivered only once.
    QVERIFY(db->updateAlarm(stored[3], false));

    EventDBInfo marked = anyCondition();
    marked.marked = 1;
    EventDBInfo byDevice = anyCondition();
    const int devs[] = {1, 2, 3};
    const int chans[] = {-1, -1, -1};
    byDevice.setDeviceList(devs, chans, 3);

    QList<int> sizes;
    QList<int> got;
    // The call answers true even when the callback has stopped the read by returning false:
    // stopping is the caller's choice and not a failure.
    QVERIFY(db->streamAlarms({marked, byDevice}, batchSize, [&](const QVector<EventDBInfo> &batch) {
        sizes << batch.size();
        for (const EventDBInfo &e : batch)
            got << e.id;
        // sizes already includes the batch at hand, so a stopAfter of 1 stops after the first one;
        // 0 lets the read run to its end.
        return stopAfter == 0 || sizes.size() < stopAfter;
    }));
    QList<int> expected;
    for (int i : order)
        expected << stored[i].id;
    QCOMPARE(sizes, batchSizes);
    QCOMPARE(got, expected);
}

void tst_SqlEventDatabase::queryRefusesNonNullBuffer()
{
    EventDBInfo e = alarm("2026-01-01 00:00:01", 1, 1, 1, 1);
    QVERIFY(db->addAlarm(e));
    EventDBInfo dummy;
    EventDBInfo *out = &dummy;
    int n = 0;
    // The message is expected here. Qt Test fails the test if it does not appear with exactly this
    // text.
    QTest::ignoreMessage(QtDebugMsg, "buffer is not null");
    QCOMPARE(db->queryAlarms(anyCondition(), &out, &n), 0);
    // The pointer must come back unchanged, otherwise the buffer the caller already had would be
    // lost.
    QCOMPARE(out, &dummy);
    out = nullptr;
    EventDBInfo none = anyCondition();
    none.dev = 0;
    none.alarmLevel = 4; // matches nothing
    QCOMPARE(db->queryAlarms(none, &out, &n), 0);
    // A search without a match leaves the pointer null, so it can be used for the next query right
    // away.
    QVERIFY(!out);
}

// Type 300 stands for a group here: it counts the alarms of types 50, 200 and 75 but not that of
// type 1. An ordinary type counts only itself.
void tst_SqlEventDatabase::statistics()
{
    EventDBInfo rows[4] = {alarm("2026-01-01 10:00:00", 50, 1, 1, 1, 51), alarm("2026-01-02 10:00:00", 200, 1, 1, 1, 201),
                           alarm("2026-01-03 10:00:00", 1, 1, 1, 1), alarm("2026-01-04 10:00:00", 75, 1, 1, 1, 76)};
    for (EventDBInfo &r : rows)
        QVERIFY(db->addAlarm(r));
    QCOMPARE(db->getAlarmStatistics(300, QString(), QString()), 3);
    QCOMPARE(db->getAlarmStatistics(300, QStringLiteral("2026-01-02 00:00:00"), QStringLiteral("2026-01-03 23:59:59")), 1);
    // A begin that is no date is left out of the search, not treated as an error. Only the end
    // holds, which lets in the alarms of types 50 and 200.
    QCOMPARE(db->getAlarmStatistics(300, QStringLiteral("not a date"), QStringLiteral("2026-01-03 23:59:59")), 2);
    QCOMPARE(db->getAlarmStatistics(1, QString(), QString()), 1);
}

void tst_SqlEventDatabase::mediaFilterByRowOrAlarm_data()
{
    // Media row ids run one ahead of alarm ids here (a foreign row comes
    // first), so a filter that mixes the two finds the wrong row.
    QTest::addColumn<int>("rowId");
    QTest::addColumn<int>("alarmId");
    QTest::addColumn<QList<int>>("expectedRows"); // media row ids
    // With the foreign row in first place, alarms 1, 2 and 3 have the media rows 2, 3 and 4.
    QTest::newRow("by row id") << 3 << 0 << QList<int>{3};
    QTest::newRow("by alarm id") << 0 << 2 << QList<int>{3};
    QTest::newRow("row and alarm agree") << 4 << 3 << QList<int>{4};
    // Media row 3 belongs to alarm 2. Both conditions must hold together, so asking for row 3 and
    // alarm 3 finds nothing.
    QTest::newRow("row and alarm differ") << 3 << 3 << QList<int>{};
}

void tst_SqlEventDatabase::mediaFilterByRowOrAlarm()
{
    QFETCH(int, rowId);
    QFETCH(int, alarmId);
    QFETCH(QList<int>, expectedRows);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    // Written by plain SQL for an alarm that does not exist, only to push the media ids one ahead
    // of the alarm ids.
    QVERIFY(q.exec(QStringLiteral("insert into table_alarm_media (alarmid, devid, alarmtime) "
                                  "values (99, 9, '2020-01-01 00:00:00')")));
    for (int i = 1; i <= 3; ++i) {
        EventDBInfo a = alarm("2026-01-01 00:00:00", 1, 1, 7, i);
        Utf8Text::copy(a.picture, QStringLiteral("p%1.jpg").arg(i));
        QVERIFY(db->addAlarm(a));
        // The expected rows depend on alarm ids 1 to 3, so this is made sure of before anything is
        // searched.
        QCOMPARE(a.id, i);
    }
    EventDBInfo filter;
    filter.id = rowId;
    filter.alarmId = alarmId;

    EventDBInfo media;
    QCOMPARE(db->getAlarmMedia(filter, media), !expectedRows.isEmpty());
    if (!expectedRows.isEmpty()) {
        QCOMPARE(media.id, expectedRows.first());
        QCOMPARE(media.alarmId, expectedRows.first() - 1);
        QCOMPARE(QString::fromUtf8(media.picture), QStringLiteral("p%1.jpg").arg(media.alarmId));
    }

    if (alarmId == 0) { // the list search takes the row id only
        EventDBInfo *rows = nullptr;
        int n = 0;
        QCOMPARE(db->queryAlarmMedia(filter, &rows, &n), expectedRows.size());
        QCOMPARE(ids(rows, n), expectedRows);
        for (int i = 0; i < n; ++i)
            QCOMPARE(rows[i].alarmId, rows[i].id - 1);
        db->freeAlarms(rows, n);
    }

    // Uses the same filter as the searches, so it must remove exactly the row they found. It
    // succeeds without deleting anything when the two ids contradict each other.
    QVERIFY(db->deleteAlarmMedia(filter));
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm_media")), 4 - expectedRows.size());
    for (int id : expectedRows)
        QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm_media where id=%1").arg(id)), 0);
}

// Deleting a device's media must reach files below the configured folder, but nothing outside it,
// whether the stored path names it directly, through a link to a file or through a linked folder.
void tst_SqlEventDatabase::mediaFilesDeletedOnlyInsideFolders()
{
    QDir here;
    QVERIFY(here.mkpath(QStringLiteral("store/alarmpic")));
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("keep.jpg"));
    const QString inside = here.absoluteFilePath(QStringLiteral("store/alarmpic/a.jpg"));
    const QString inside2 = here.absoluteFilePath(QStringLiteral("store/alarmpic/b.dav"));
    const QString link = here.absoluteFilePath(QStringLiteral("store/alarmpic/link.jpg"));
    for (const QString &p : {outsideFile, inside, inside2}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(QFile::link(outsideFile, link));
    // A folder link inside the storage folder that leads out of it.
    QVERIFY(QFile::link(outside.path(), here.absoluteFilePath(QStringLiteral("store/alarmpic/outlink"))));
    const QString throughLink = here.absoluteFilePath(QStringLiteral("store/alarmpic/outlink/keep.jpg"));
    // Makes sure that the linked folder really leads to the file; if it did not, the later check
    // that the file survives would prove nothing.
    QVERIFY(QFileInfo(throughLink).isFile());
    // The folder set is the parent of alarmpic, so files in its subfolders count as inside too.
    db->setMediaFolders({here.absoluteFilePath(QStringLiteral("store"))});

    EventDBInfo a = alarm("2026-01-01 00:00:01", 1, 1, 7, 1);
    Utf8Text::copy(a.picture, inside);
    Utf8Text::copy(a.video, inside2);
    // A path beginning with ":/" names a resource built into the program under Qt, not a file on
    // disk that could be deleted.
    Utf8Text::copy(a.hisPicture, QStringLiteral(":/common/builtin"));
    EventDBInfo b = alarm("2026-01-01 00:00:02", 1, 1, 7, 1);
    Utf8Text::copy(b.picture, outsideFile);
    Utf8Text::copy(b.hisPicture, link);
    Utf8Text::copy(b.video, here.absoluteFilePath(QStringLiteral("store/alarmpic/../../../") + QFileInfo(outsideFile).fileName()));
    EventDBInfo c = alarm("2026-01-01 00:00:04", 1, 1, 7, 1);
    Utf8Text::copy(c.picture, throughLink);
    EventDBInfo other = alarm("2026-01-01 00:00:03", 1, 1, 8, 1);
    QVERIFY(db->addAlarm(a) && db->addAlarm(b) && db->addAlarm(c) && db->addAlarm(other));

    EventDBInfo f;
    f.dev = 7;
    f.chan = -1;
    QVERIFY(db->deleteAlarm(f));
    // Removing the alarms leaves their media rows in place. It takes this second call to delete
    // those rows and put their files in the queue; the one row left belongs to device 8.
    QVERIFY(db->deleteAlarmMedia(f));
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm_media")), 1);
    QVERIFY(QFile::exists(inside)); // not before the deletion run
    // Called directly so that the deletion happens here and now, and the files can be checked on
    // the next line.
    db->onSlotDelMediaDataThread();
    QVERIFY(!QFile::exists(inside));
    QVERIFY(!QFile::exists(inside2));
    QVERIFY(QFile::exists(outsideFile));
    QVERIFY(QFileInfo(link).isSymLink());
}

void tst_SqlEventDatabase::mediaFilesStillQueuedAtShutdownAreDeleted()
{
    QVERIFY(QDir().mkpath(QStringLiteral("pics")));
    const QString file = QDir().absoluteFilePath(QStringLiteral("pics/a.jpg"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    EventDBInfo a = alarm("2026-01-01 00:00:01", 1, 1, 7, 1);
    Utf8Text::copy(a.picture, file);
    QVERIFY(db->addAlarm(a));
    EventDBInfo filter;
    filter.dev = 7;
    db->setMediaFolders({QDir().absoluteFilePath(QStringLiteral("pics"))});
    QVERIFY(db->deleteAlarmMedia(filter));
    // No deletion run has taken place since the file was queued, so it is the release that has to
    // work off the rest of the queue. Otherwise the file would stay with no row naming it.
    SqlEventDatabase::release();
    db = nullptr;
    QVERIFY(!QFile::exists(file));
    db = SqlEventDatabase::instance(); // a fresh store on the same file
    // Only the media row was deleted; the alarm itself is still in the file when the store is
    // opened again.
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm")), 1);
}

void tst_SqlEventDatabase::clientFilesNamedByAlarmsAreKept_data()
{
    // The media folders as configured, and the path an alarm record names
    // (relative to the data folder, the working directory).
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("kept");
    const QStringList media{QStringLiteral("storage/alarmpic"), QStringLiteral("storage/alarmvideo")};
    // The "." stands for the data folder itself, where the client's own databases, key and
    // settings lie.
    const QStringList withRoot = QStringList{QStringLiteral(".")} + media;
    QTest::newRow("store key, root a media folder") << withRoot << "store.key" << "store.key";
    QTest::newRow("user store, root a media folder") << withRoot << "db_log.db" << "db_log.db";
    QTest::newRow("device store, root a media folder") << withRoot << "db_device.db" << "db_device.db";
    QTest::newRow("settings, root a media folder") << withRoot << "config.ini" << "config.ini";
    // Even an ordinary picture is kept there: the data folder does not count as a media folder,
    // whatever the file's kind.
    QTest::newRow("picture in the root, root a media folder") << withRoot << "a.jpg" << "a.jpg";
    QTest::newRow("store through ..") << media << "storage/alarmpic/../../db_log.db" << "db_log.db";
    // The path lies in a media folder but leads through a link to the device store. What must be
    // kept is the target, so the last column names that file.
    QTest::newRow("store through a link") << media << "storage/alarmpic/link.jpg" << "db_device.db";
    QTest::newRow("store through a folder link") << media << "storage/alarmvideo/up/config.ini" << "config.ini";
    QTest::newRow("store copy in a media folder") << media << "storage/alarmpic/db_alarm.db" << "storage/alarmpic/db_alarm.db";
    // A folder above the data folder contains it, and is no more accepted as a media folder than
    // the data folder itself.
    QTest::newRow("media folder holding the data folder") << QStringList{QStringLiteral("..")} << "store.key" << "store.key";
}

void tst_SqlEventDatabase::clientFilesNamedByAlarmsAreKept()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, named);
    QFETCH(QString, kept);
    QDir here;
    QVERIFY(here.mkpath(QStringLiteral("storage/alarmpic")) && here.mkpath(QStringLiteral("storage/alarmvideo")));
    for (const char *name : {"store.key", "db_log.db", "db_device.db", "config.ini", "a.jpg",
                             "storage/alarmpic/db_alarm.db", "storage/alarmpic/p.jpg"}) {
        QFile f(QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // These two links serve the rows that reach a client file through a link to the file and
    // through a link to its folder.
    QFile::link(here.absoluteFilePath(QStringLiteral("db_device.db")), QStringLiteral("storage/alarmpic/link.jpg"));
    QFile::link(here.absolutePath(), QStringLiteral("storage/alarmvideo/up"));
    QStringList absolute;
    // The folders are handed over absolute and with "." and ".." worked out, so "." arrives as the
    // data folder's own path.
    for (const QString &f : folders)
        absolute << QDir::cleanPath(here.absoluteFilePath(f));
    db->setMediaFolders(absolute);

    EventDBInfo a = alarm("2026-01-01 00:00:01", 1, 1, 7, 1);
    Utf8Text::copy(a.picture, here.absoluteFilePath(named));
    // The same alarm also names a proper media file, which shows that the deletion run has really
    // been at work while the client file was spared.
    Utf8Text::copy(a.video, here.absoluteFilePath(QStringLiteral("storage/alarmpic/p.jpg")));
    QVERIFY(db->addAlarm(a));
    EventDBInfo f;
    f.dev = 7;
    f.chan = -1;
    QVERIFY(db->deleteAlarm(f));
    QVERIFY(db->deleteAlarmMedia(f));
    db->onSlotDelMediaDataThread();
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm_media")), 0);
    QVERIFY2(QFile::exists(kept), qPrintable(kept));
    // A media file the client keeps for alarms still goes, where it is one.
    QCOMPARE(QFile::exists(QStringLiteral("storage/alarmpic/p.jpg")), !folders.contains(QStringLiteral("storage/alarmpic")));
}

void tst_SqlEventDatabase::damagedFileFailsCleanly()
{
    // The file can be swapped only while the store does not have it open.
    SqlEventDatabase::release();
    QFile::remove(QStringLiteral("db_alarm.db"));
    QVERIFY(QFile::copy(QStringLiteral(VMS_TEST_DATA_DIR "/not_a_database.db"), QStringLiteral("db_alarm.db")));
    const QByteArray before = [] {
        QFile f(QStringLiteral("db_alarm.db"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    db = SqlEventDatabase::instance();
    // An instance is returned even for a file that is no database. The trouble shows in the single
    // calls, which answer false or 0 and leave the pointers null.
    QVERIFY(db);
    EventDBInfo e = alarm("2026-01-01 00:00:01", 1, 1, 1, 1);
    QVERIFY(!db->addAlarm(e));
    QList<EventDBInfo> list{e};
    QVERIFY(!db->addAlarmList(list));
    int count = 5;
    int newest = 5;
    QCOMPARE(db->getAlarmCount(anyCondition(), &count, &newest), 0);
    EventDBInfo *out = nullptr;
    int n = 0;
    QCOMPARE(db->queryAlarms(anyCondition(), &out, &n), 0);
    QVERIFY(!out);
    QCOMPARE(db->getAlarmStatistics(300, QString(), QString()), 0);
    // Released before the comparison, so that anything the store might write on closing would be
    // noticed too.
    SqlEventDatabase::release();
    db = nullptr;
    QFile f(QStringLiteral("db_alarm.db"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before); // the damaged file is left for the operator, not overwritten
}

namespace {

// The reports of one device removal. A removal may end after the test that
// asked for it (its store goes at cleanup), so the reports reach the log
// through a guard, as the program's do.
struct RemovalLog : QObject
{
    // Pairs of rows removed so far and rows in total, in the order reported. Alarms and media rows
    // both count.
    QList<QPair<int, int>> progress;
    // One entry for each end reported; true means that the removal was complete. A list and not a
    // flag, so that a second report would show.
    QList<bool> ends;
    QString name;
    // Shared by several logs and owned by the test, which must keep it alive as long as they are.
    QStringList *order = nullptr; // the names of the logs, as they end

    RemovalLog() = default;
    RemovalLog(const QString &n, QStringList *o) : name(n), order(o) {}
    DeviceAlarmRemoval::Progress onProgress()
    {
        // QPointer turns null when the QObject is destroyed, and the lambda holds its own copy. A
        // report that arrives after the log has gone finds null and does nothing.
        const QPointer<RemovalLog> self(this);
        return [self](int removed, int total) {
            if (self)
                self->progress.append({removed, total});
        };
    }
    DeviceAlarmRemoval::End onEnd()
    {
        const QPointer<RemovalLog> self(this);
        return [self](bool complete) {
            if (!self)
                return;
            self->ends.append(complete);
            if (self->order)
                self->order->append(self->name);
        };
    }
};

// The alarms lie a second apart and take channels 1 to 4 in turn, so none is a duplicate. With
// firstSecond 100 the third one is at 00:01:42. Being created in the order of time, they also get
// rising ids.
QList<EventDBInfo> alarmsOf(int dev, int count, int firstSecond)
{
    QList<EventDBInfo> list;
    for (int i = 0; i < count; ++i) {
        EventDBInfo e = alarm("2026-01-01 00:00:00", 1, 1, dev, 1 + i % 4);
        Utf8Text::copy(e.alarmTime, QStringLiteral("2026-01-01 %1").arg(QTime(0, 0).addSecs(firstSecond + i).toString(
                                                                       QStringLiteral("HH:mm:ss"))));
        list << e;
    }
    return list;
}

// Counts alarms and media rows together, as the progress reports do: 40 alarms stored with their
// media give 80.
int rowsOf(int dev)
{
    return scalar(QStringLiteral("select count(*) from table_alarm where dev=%1").arg(dev))
           + scalar(QStringLiteral("select count(*) from table_alarm_media where devid=%1").arg(dev));
}

// Media rows whose alarm is gone.
int orphanMediaRows(int dev)
{
    return scalar(QStringLiteral("select count(*) from table_alarm_media where devid=%1 and alarmid not in "
                                 "(select id from table_alarm)").arg(dev));
}

} // namespace

// A device's alarms go a batch at a time, oldest first, each with its media
// rows and files, each batch reported; alarms of the device stored meanwhile
// go too, then the media rows no alarm holds; other devices' stay.
void tst_SqlEventDatabase::deviceAlarmsGoInBatches()
{
    QVERIFY(QDir().mkpath(QStringLiteral("pics")));
    db->setMediaFolders({QDir().absoluteFilePath(QStringLiteral("pics"))});
    // 25 alarms and as many media rows, and one stray media row added below: the 51 rows that the
    // removal counts at its start.
    QList<EventDBInfo> mine = alarmsOf(7, 25, 0);
    const QString picture = QDir().absoluteFilePath(QStringLiteral("pics/7_a.jpg"));
    const QString kept = QDir().absoluteFilePath(QStringLiteral("pics/8_a.jpg"));
    for (const QString &p : {picture, kept}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Utf8Text::copy(mine[3].picture, picture);
    QList<EventDBInfo> others = alarmsOf(8, 3, 100);
    Utf8Text::copy(others[0].picture, kept);
    QVERIFY(db->addAlarmsWithMedia(mine));
    QVERIFY(db->addAlarmsWithMedia(others));
    // A media row whose alarm went earlier.
    EventDBInfo stray = alarm("2026-01-01 00:00:00", 1, 1, 7, 1);
    // An id far above those given out here, so no alarm belongs to this media row. It is the one
    // orphan expected until the last alarm has gone.
    stray.id = 100000;
    QVERIFY(db->addAlarmMedia(stray));
    QCOMPARE(db->countDeviceAlarmRows(7), 51);
    QVERIFY(db->hasDeviceAlarms(7));

    RemovalLog log;
    db->deviceRemovals().setBatchSize(10);
    db->removeDeviceAlarms(7, log.onProgress(), log.onEnd());
    // Counted at once; nothing goes before the first batch.
    QCOMPARE(log.progress, (QList<QPair<int, int>>{{0, 51}}));
    QCOMPARE(rowsOf(7), 51);

    QVERIFY(db->deviceRemovals().step());
    // Ten alarms and their ten media rows make 20 rows for one batch.
    QCOMPARE(log.progress.last(), qMakePair(20, 51));
    // The oldest ten alarms went first, with their media rows and files.
    QCOMPARE(scalar(QStringLiteral("select min(id) from table_alarm where dev=7")), mine[10].id);
    QCOMPARE(orphanMediaRows(7), 1);
    QVERIFY(!QFile::exists(picture));

    // Stored after the removal has counted its rows. The two alarms and their media rows raise the
    // total from 51 to 55 by the end.
    QList<EventDBInfo> meanwhile = alarmsOf(7, 2, 200);
    QVERIFY(db->addAlarmsWithMedia(meanwhile));
    while (db->deviceRemovals().step()) {
        // No media row is left without its alarm while alarms remain.
        if (scalar(QStringLiteral("select count(*) from table_alarm where dev=7")) > 0)
            QCOMPARE(orphanMediaRows(7), 1);
    }
    QCOMPARE(log.ends, QList<bool>{true});
    QCOMPARE(log.progress.last(), qMakePair(55, 55));
    // The count never goes back and never jumps by more than one batch, so a progress bar moves
    // steadily even while the total grows.
    for (int i = 1; i < log.progress.size(); ++i) {
        QVERIFY(log.progress[i].first - log.progress[i - 1].first <= 20);
        QVERIFY(log.progress[i].first >= log.progress[i - 1].first);
    }
    QCOMPARE(rowsOf(7), 0);
    // The three alarms of device 8 and their media rows are all still there.
    QCOMPARE(rowsOf(8), 6);
    QVERIFY(!db->hasDeviceAlarms(7));
    QVERIFY(db->hasDeviceAlarms(8));
    QVERIFY(!db->deviceRemovals().isBusy());
    QVERIFY(QFile::exists(kept));
}

// Left to itself the removal takes one batch a turn, devices in the order
// asked, each ended once.
void tst_SqlEventDatabase::deviceRemovalRunsOverTurnsOfTheEventLoop()
{
    QList<EventDBInfo> first = alarmsOf(7, 30, 0);
    QList<EventDBInfo> second = alarmsOf(9, 5, 100);
    QVERIFY(db->addAlarmsWithMedia(first) && db->addAlarmsWithMedia(second));
    db->deviceRemovals().setBatchSize(16);
    QStringList order;
    RemovalLog seven(QStringLiteral("7"), &order);
    RemovalLog nine(QStringLiteral("9"), &order);
    RemovalLog again(QStringLiteral("7 again"), &order);
    db->removeDeviceAlarms(7, seven.onProgress(), seven.onEnd());
    db->removeDeviceAlarms(9, nine.onProgress(), nine.onEnd());
    // Device 7 is already waiting, so this request adds no second removal: the order of the ends
    // below has no entry for it.
    db->removeDeviceAlarms(7, again.onProgress(), again.onEnd());
    QVERIFY(db->deviceRemovals().isWaiting(7));
    // Runs the event loop until both have ended. Nobody calls step() here, so the removal has to
    // schedule its own turns.
    QTRY_COMPARE(order, (QStringList{"7", "9"}));
    QCOMPARE(seven.ends + nine.ends, (QList<bool>{true, true}));
    // Sixteen alarms a batch, each with its media row.
    QCOMPARE(seven.progress, (QList<QPair<int, int>>{{0, 60}, {32, 60}, {60, 60}}));
    QCOMPARE(nine.progress.last(), qMakePair(10, 10));
    QCOMPARE(rowsOf(7) + rowsOf(9), 0);
}

// A store whose file is about to be replaced is never let go of with a
// removal half done: it carries the removal to its end on the file it began on.
void tst_SqlEventDatabase::releaseEndsRemovalOnItsOwnFile()
{
    QList<EventDBInfo> mine = alarmsOf(7, 40, 0);
    QVERIFY(db->addAlarmsWithMedia(mine));
    db->deviceRemovals().setBatchSize(5);
    RemovalLog log;
    db->removeDeviceAlarms(7, log.onProgress(), log.onEnd());
    // One batch of five is done, so 35 alarms are still to go when the store is released.
    QVERIFY(db->deviceRemovals().step());
    {
        // The returned object is dropped at the end of this block, before instance() opens the
        // store again. The end of the removal is already in the log by then, without a turn of the
        // event loop.
        const StoreThreadGate::Closed hold = SqlEventDatabase::releaseForReplace();
    }
    db = nullptr;
    QCOMPARE(log.ends, QList<bool>{true});
    db = SqlEventDatabase::instance();
    QCOMPARE(rowsOf(7), 0);
}

// Exit waits for no more than the batch under way: the removal ends
// incomplete, its rows stay whole (each alarm with its media row) for the
// next start to take up, and another device's removal waiting behind it
// has not begun.
void tst_SqlEventDatabase::exitStopsTheRemovalAfterItsBatch()
{
    QList<EventDBInfo> mine = alarmsOf(7, 40, 0);
    QList<EventDBInfo> next = alarmsOf(9, 5, 100);
    QVERIFY(db->addAlarmsWithMedia(mine) && db->addAlarmsWithMedia(next));
    db->deviceRemovals().setBatchSize(5);
    RemovalLog seven;
    RemovalLog nine;
    db->removeDeviceAlarms(7, seven.onProgress(), seven.onEnd());
    db->removeDeviceAlarms(9, nine.onProgress(), nine.onEnd());
    QVERIFY(db->deviceRemovals().step());
    // The plain release() differs from releaseForReplace(): it breaks the removal off instead of
    // carrying it through.
    SqlEventDatabase::release();
    db = nullptr;
    // Both removals report an end, also the one that had not begun, so nobody is left waiting for
    // an answer.
    QCOMPARE(seven.ends + nine.ends, (QList<bool>{false, false}));
    db = SqlEventDatabase::instance();
    // 80 rows less the one batch of five alarms and five media rows.
    QCOMPARE(rowsOf(7), 70);
    QCOMPARE(orphanMediaRows(7), 0);
    QCOMPARE(rowsOf(9), 10);
}

// A busy store leaves the batch for the next turn and ends nothing; a
// failing one ends the removal incomplete. Carried to its end at once
// (before the file is replaced), a removal whose store is still busy after
// its wait ends incomplete, for the next start to take up.
void tst_SqlEventDatabase::removalTurnsOnABusyOrFailedStore_data()
{
    QTest::addColumn<QList<int>>("answers"); // of the store, batch by batch
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<QList<bool>>("ends");
    QTest::addColumn<int>("removed");
    // Special answers in place of a number of rows: StoreBusy asks for another try, StoreFailed
    // gives up.
    const int busy = DeviceAlarmRemoval::StoreBusy;
    const int failed = DeviceAlarmRemoval::StoreFailed;
    // The two busy answers change neither the count nor the state; after them 10 + 10 rows have
    // gone, and the 0 says that nothing is left.
    QTest::newRow("busy, then the rest") << QList<int>{10, busy, busy, 10, 0} << false << QList<bool>{true} << 20;
    QTest::newRow("failed") << QList<int>{10, failed} << false << QList<bool>{false} << 10;
    QTest::newRow("at once") << QList<int>{10, 10, 0} << true << QList<bool>{true} << 20;
    // No turns follow when the removal is carried through at once, so a busy store ends it as
    // incomplete after the first 10 rows.
    QTest::newRow("at once, busy") << QList<int>{10, busy} << true << QList<bool>{false} << 10;
}

void tst_SqlEventDatabase::removalTurnsOnABusyOrFailedStore()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, atOnce);
    QFETCH(QList<bool>, ends);
    QFETCH(int, removed);
    QList<int> waits;
    // Two functions stand in for the store: one counts the rows to remove, the other does a batch
    // and returns how many went. This one reads its answers from the list and notes the wait it
    // was given.
    DeviceAlarmRemoval removal([](int) { return 20; }, [&answers, &waits](int, int, int waitMs) {
        waits << waitMs;
        return answers.isEmpty() ? 0 : answers.takeFirst();
    });
    RemovalLog log;
    removal.add(7, log.onProgress(), log.onEnd());
    if (atOnce) {
        removal.finish();
    } else {
        // step() answers false once nothing is left to do, so the loop ends with the removal.
        while (removal.step()) {
        }
    }
    QCOMPARE(log.ends, ends);
    // All scripted answers must be used up; one left over would mean that the removal gave up too
    // early.
    QVERIFY(answers.isEmpty());
    QCOMPARE(log.progress.last().first, removed);
    QVERIFY(!removal.isBusy());
    // Turns and the removal at once alike, on the GUI thread: none waits long.
    for (int wait : qAsConst(waits))
        QCOMPARE(wait, int(DeviceAlarmRemoval::DefaultLockWaitMs));
}

// The turns of a removal come at the normal pace (half the last batch's
// time, at least 10 ms) after a batch that worked, and 250 ms after a turn
// the store refused, however long either took; timed by an injected clock.
void tst_SqlEventDatabase::removalBacksOffAfterARefusedTurnOnly_data()
{
    QTest::addColumn<QList<int>>("answers");   // of the store, turn by turn
    QTest::addColumn<int>("turnMs");           // how long each turn takes
    // Worked out from the turn's length: 40 ms gives 20, 700 ms gives 350, and 2 ms would give 1
    // but is raised to 10.
    QTest::addColumn<QList<int>>("pauses");    // before the next turn; -1: none
    const int busy = DeviceAlarmRemoval::StoreBusy;
    QTest::newRow("a refused turn") << QList<int>{busy} << 50 << QList<int>{250};
    QTest::newRow("a batch that worked") << QList<int>{10} << 40 << QList<int>{20};
    QTest::newRow("a quick batch that worked") << QList<int>{10} << 2 << QList<int>{10};
    QTest::newRow("a slow batch that worked") << QList<int>{10} << 700 << QList<int>{350};
    // The turn after the refused one is back at 20 ms, so the longer pause does not stick. The 0
    // ends the removal, and -1 says that no further turn is planned.
    QTest::newRow("worked, refused, worked, done")
        << QList<int>{10, busy, 10, 0} << 40 << QList<int>{20, 250, 20, -1};
    QTest::newRow("refused twice, then worked")
        << QList<int>{busy, busy, 10} << 4 << QList<int>{250, 250, 10};
}

void tst_SqlEventDatabase::removalBacksOffAfterARefusedTurnOnly()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, turnMs);
    QFETCH(QList<int>, pauses);
    qint64 now = 1000;
    DeviceAlarmRemoval removal([](int) { return 40; }, [&](int, int, int) {
        // The batch moves the fake clock on by the length of a turn. The removal reads the clock
        // before and after and sees exactly that time, with no real waiting in the test.
        now += turnMs;
        return answers.isEmpty() ? 0 : answers.takeFirst();
    });
    removal.setClock([&now] { return now; });
    RemovalLog log;
    removal.add(7, log.onProgress(), log.onEnd());
    // The first turn is due at once; pauses come only between turns.
    QCOMPARE(removal.nextTurnInMs(), 0);
    QList<int> seen;
    for (int i = 0; i < pauses.size(); ++i) {
        removal.turn();
        seen << removal.nextTurnInMs();
    }
    QCOMPARE(seen, pauses);
    QVERIFY(answers.isEmpty());
}

namespace {

// A writer on a connection and thread of its own, as the event centre's:
// each round it begins, stores an alarm of another device, says it holds
// the store, and commits after holding it for holdMs (a batch that takes
// its time), or when told to with holdMs 0.
struct AlarmWriter
{
    // The test releases begin and commit, and the writer releases holding and committed. Through
    // them the two threads take turns without relying on timing.
    QSemaphore begin, holding, commit, committed;
    // Written by the writer's thread and read by the test, hence atomic.
    std::atomic<int> failures{0};
    std::unique_ptr<QThread> thread;

    AlarmWriter(int rounds, int holdMs)
    {
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("db_alarm.db"));
        thread.reset(QThread::create([this, rounds, holdMs, file] {
            const QString name = QStringLiteral("alarm_writer");
            {
                // The connection is opened inside the thread because a QSqlDatabase may be used
                // only in the thread that created it.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(file);
                db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
                const bool open = db.open();
                for (int i = 0; i < rounds; ++i) {
                    begin.acquire();
                    bool ok = open && db.transaction();
                    {
                        // The query has a block of its own so that it is destroyed, and its
                        // statement finished, before the transaction is committed.
                        QSqlQuery q(db);
                        ok = ok && q.exec(QStringLiteral("insert into table_alarm (alarmtime, alarmtype, alarmsubtype, "
                                                         "alarmlevel, dev, chan) values ('2026-01-02 00:00:00', 1, 1, "
                                                         "1, 8, 0)"));
                    }
                    // Released even when the insert failed, so the test does not wait in vain; the
                    // failure is counted further down.
                    holding.release();
                    if (holdMs > 0)
                        QThread::msleep(holdMs);
                    else
                        commit.acquire();
                    if (!(ok && db.commit())) {
                        ++failures;
                        db.rollback();
                    }
                    committed.release();
                }
            }
            // Stands outside the inner block because the connection may be removed only after the
            // last QSqlDatabase using it has gone.
            QSqlDatabase::removeDatabase(name);
        }));
        thread->start();
    }
    // A failed check leaves the test early, with the writer perhaps still waiting for a signal.
    // Releasing more than any round needs lets it run out, and the thread is joined before the
    // semaphores are destroyed.
    ~AlarmWriter()
    {
        // Rounds not asked for are let through.
        begin.release(1000);
        commit.release(1000);
        thread->wait();
    }
};

const int kWaitMs = 30000; // a bound for the other thread, never reached when sound

} // namespace

// The event centre's writer commits while the removal runs: a batch takes
// the write lock before it reads, so it waits for the writer's commit (here
// given a wait the writer's commit falls in), and a store held past the
// wait leaves the batch for the next turn. Either way the removal ends only
// when every row of the device has gone, and the writer's alarms are all
// stored.
void tst_SqlEventDatabase::removalOutlastsAWriterCommittingDuringTheBatches_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::newRow("writer commits while a batch waits") << 50;
    QTest::newRow("writer holds the store past the wait") << 0;
}

void tst_SqlEventDatabase::removalOutlastsAWriterCommittingDuringTheBatches()
{
    QFETCH(int, holdMs);
    QList<EventDBInfo> mine = alarmsOf(7, 40, 0);
    QVERIFY(db->addAlarmsWithMedia(mine));
    db->deviceRemovals().setBatchSize(5);
    // The writer holds the store for 50 ms, so the removal's wait is made long enough to take that
    // in. In the other case the default wait stays and runs out.
    if (holdMs > 0)
        db->deviceRemovals().setLockWait(kWaitMs);
    RemovalLog log;
    db->removeDeviceAlarms(7, log.onProgress(), log.onEnd());
    const int rounds = 4;
    {
        AlarmWriter writer(rounds, holdMs);
        for (int i = 0; i < rounds; ++i) {
            writer.begin.release();
            // Waits until the writer really holds the write lock; without this the batch might
            // slip in first and meet no lock at all.
            QVERIFY(writer.holding.tryAcquire(1, kWaitMs));
            const int before = rowsOf(7);
            // Must answer true in both cases: four rounds of five alarms take at most 20 of the
            // 40, so there is work left.
            QVERIFY(db->deviceRemovals().step());
            QVERIFY2(log.ends.isEmpty(), "the removal ended while the writer held the store");
            if (holdMs > 0) {
                // The batch waited for the writer's commit, then went.
                QCOMPARE(rowsOf(7), before - 10);
            } else {
                // Nothing went; the batch is tried again once the writer is done.
                QCOMPARE(rowsOf(7), before);
                // Only now may the writer commit, after the refused batch has been looked at.
                writer.commit.release();
            }
            // Each round ends with the writer's commit, so the next one does not begin with an old
            // lock still held.
            QVERIFY(writer.committed.tryAcquire(1, kWaitMs));
        }
        QCOMPARE(writer.failures.load(), 0);
    }
    while (db->deviceRemovals().step()) {
    }
    QCOMPARE(log.ends, QList<bool>{true});
    QCOMPARE(rowsOf(7), 0);
    QCOMPARE(orphanMediaRows(7), 0);
    // One alarm of device 8 for each round: no write of the other connection was lost to the
    // removal.
    QCOMPARE(scalar(QStringLiteral("select count(*) from table_alarm where dev=8")), rounds);
}

namespace {

// Another program reading the store (an Export All of a second client on
// the same data folder): its statement has read a row, not the last, and
// holds the store until let go.
class StoreReader
{
public:
    StoreReader()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QDir::current().absoluteFilePath(QStringLiteral("db_alarm.db")));
        db.open();
    }
    ~StoreReader()
    {
        // The query goes first, since removing a connection that a query still uses is not allowed
        // in Qt.
        letGo();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool read()
    {
        m_query.reset(new QSqlQuery(QSqlDatabase::database(m_name)));
        // Forward only, so that Qt does not keep rows of its own. The statement stands on its
        // first row and keeps SQLite's read lock until it is reset.
        m_query->setForwardOnly(true);
        return m_query->exec(QStringLiteral("select id from table_alarm")) && m_query->next();
    }
    bool isReading() const { return m_query && m_query->isActive(); }
    // Destroying the query finishes its statement, and this is what gives up the read lock.
    void letGo() { m_query.reset(); }

private:
    const QString m_name = QStringLiteral("alarm_reader");
    std::unique_ptr<QSqlQuery> m_query;
};


} // namespace

// Another program reads the store past the removal's wait, from before a
// batch or from the batch's commit on: the commit is refused, the batch
// leaves every row whole and no transaction open, and the removal is
// tried again a turn later; it ends, and says so, only once the reader has
// let go. No statement of a turn waits longer than the removal's short
// wait; the connection's own wait, which the store's other writes keep, is
// back after each batch.
void tst_SqlEventDatabase::removalOutlastsALongReader_data()
{
    QTest::addColumn<bool>("fromCommit");
    QTest::newRow("reader from before the batch") << false;
    QTest::newRow("reader from the batch's commit") << true;
}

void tst_SqlEventDatabase::removalOutlastsALongReader()
{
    QFETCH(bool, fromCommit);
    QList<EventDBInfo> mine = alarmsOf(7, 20, 0);
    QVERIFY(db->addAlarmsWithMedia(mine));
    db->deviceRemovals().setBatchSize(5);
    QSqlDatabase store = QSqlDatabase::database(QStringLiteral("sqlite_event"));
    // Noted before the removal starts and compared at the end, as the batches change the wait of
    // the connection they share with the store's other writes.
    const int ownWait = StoreBusyWait::of(store);
    // A precondition of the test: if the connection's own wait were no longer than the short one,
    // the check of the waits below would prove nothing.
    QVERIFY(ownWait > int(DeviceAlarmRemoval::DefaultLockWaitMs));
    RemovalLog log;
    db->removeDeviceAlarms(7, log.onProgress(), log.onEnd());
    // Declared before the watch, whose callback refers to it, so it outlives that callback.
    StoreReader reader;
    QList<int> waits;
    {
        StatementWatch watch(store);
        QVERIFY(watch.isValid());
        if (fromCommit) {
            // Starts the read at the moment of the batch's commit. The check keeps the second turn
            // from starting anew a read that is still going on.
            watch.atCommit = [&reader] {
                if (!reader.isReading())
                    reader.read();
            };
        } else {
            QVERIFY(reader.read());
        }
        // Two turns, so that the try after a refusal is covered as well as the refusal itself.
        for (int turn = 0; turn < 2; ++turn) {
            QVERIFY(db->deviceRemovals().step());
            // The reader must still hold its lock, or the batch would have met no obstacle.
            QVERIFY(reader.isReading());
            QVERIFY2(log.ends.isEmpty(), "the removal ended while another program read the store");
            QVERIFY(db->deviceRemovals().isWaiting(7));
        }
        // Copied out before the watch goes at the end of the block.
        waits = watch.waits;
    }
    QVERIFY(!waits.isEmpty());
    for (int wait : qAsConst(waits))
        QVERIFY2(wait <= int(DeviceAlarmRemoval::DefaultLockWaitMs), qPrintable(QString::number(wait)));
    QCOMPARE(StoreBusyWait::of(store), ownWait);
    // A transaction left open by the refused commit would make the later writes of this connection
    // part of it.
    QVERIFY(!SqliteHandle::inTransaction(store));
    // 20 alarms and 20 media rows: both refused batches were undone in full.
    QCOMPARE(rowsOf(7), 40);
    QCOMPARE(orphanMediaRows(7), 0);

    reader.letGo();
    // With the reader gone the same removal goes on to its end; it did not have to be asked for
    // again.
    while (db->deviceRemovals().step()) {
    }
    QCOMPARE(log.ends, QList<bool>{true});
    QCOMPARE(log.progress.last(), qMakePair(40, 40));
    QCOMPARE(rowsOf(7), 0);
}

// The QCoreApplication made here also supplies the event loop that the removal's own turns need.
QTEST_GUILESS_MAIN(tst_SqlEventDatabase)
#include "tst_SqlEventDatabase.moc"
