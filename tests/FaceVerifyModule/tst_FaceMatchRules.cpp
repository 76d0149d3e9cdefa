// The rules of the real-time face match without a window: which alarm
// notices become records and what they read, the similarity bands, the
// ten-minute slots and their timed deletion on an injected clock, and the
// completion of hits from the comparison-target store with the removal of
// a target's old pictures.
#include "DEVICENOTICE.h"
#include "FacePictures.h"
#include "FaceTargetCompletion.h"
#include "LogicMdlCodes.h"
#include "RealtimeSlotKey.h"
#include "SimilarityBand.h"
#include "SqlCompareDatabase.h"
#include "TargetPictureFiles.h"
#include "Utf8Text.h"
#include "VerifyAlarmInfo.h"
#include "VerifyRealtimeDataCenter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A text that does not fit the format gives an invalid time and no error, so a mistyped moment in
// a table shows up only as a strange comparison.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// qstrncpy cuts a text at the size of its field and always ends it with a terminator. A field
// without one can't be made with this helper and has to be filled by hand.
FaceTargetInfo target(const char *id, int rate, const char *name, const char *path = "")
{
    FaceTargetInfo t;
    qstrncpy(t.szTargetId, id, sizeof t.szTargetId);
    t.nRate = rate;
    qstrncpy(t.szName, name, sizeof t.szName);
    qstrncpy(t.szTargetPath, path, sizeof t.szTargetPath);
    return t;
}

// An alarm notice as the alarm road delivers it.
DEVICENOTICE *notice(int result, int type, const QList<FaceTargetInfo> &hits = {})
{
    // The notice is counted by references, and the one added here belongs to the caller, who has
    // to release it. Wrapping the result in a NoticeRef does that.
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->code = LogicCode::ItemAlarm;
    n->result = result;
    n->subCode = type;
    n->deviceId = QStringLiteral("12");
    n->channel = 3;
    n->timeText = QStringLiteral("2026-12-14 12:34:56");
    n->extraText = QStringLiteral("/data/intelcompare/capture/a.jpg");
    n->itemCount = hits.size();
    if (!hits.isEmpty()) {
        // The hits travel as one plain block of bytes, item i starting at i *
        // sizeof(FaceTargetInfo). Without hits no block is made and items1080 is not set, which
        // countBoundedByTheItemArray relies on for its count without an array.
        auto *items = new unsigned char[size_t(hits.size()) * sizeof(FaceTargetInfo)];
        for (int i = 0; i < hits.size(); ++i)
            std::memcpy(items + size_t(i) * sizeof(FaceTargetInfo), &hits[i], sizeof(FaceTargetInfo));
        n->items1080 = items;
    }
    return n;
}

// Takes over the reference that notice() added and gives it back at the end of the scope, also
// when a failed check leaves the test early. It must not be copied, since each copy would release
// the same reference again.
struct NoticeRef
{
    explicit NoticeRef(DEVICENOTICE *n) : n(n) {}
    ~NoticeRef() { n->Release(); }
    DEVICENOTICE *n;
};

} // namespace

class TestFaceMatchRules : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void noticeFilter_data();
    void noticeFilter();
    void recordReadsTheNotice();
    void unterminatedItemReadWithinItsFields();
    void countBoundedByTheItemArray();
    void bands_data();
    void bands();
    void slotKeys_data();
    void slotKeys();
    void labelKeys();
    void slotQueries();
    void deletion_data();
    void deletion();
    void completionFromTheStore();
    void targetFiles_data();
    void targetFiles();
    void picturesReadAtTheSizeShown_data();
    void picturesReadAtTheSizeShown();
};

// Qt Test runs this after every test function and after every row of a table, so each row starts
// with an empty record store. It also discards the injected clock, which refers to a local
// variable of the test that has just ended.
void TestFaceMatchRules::cleanup()
{
    VerifyRealtimeDataCenter::destroyInstance();
}

void TestFaceMatchRules::noticeFilter_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("taken");
    QTest::newRow("capture") << 3 << int(AlarmType::FaceCapture) << 0 << true;
    QTest::newRow("comparison") << 3 << int(AlarmType::FaceCompare) << 2 << true;
    // The hits do not decide whether a comparison is taken: one that found nobody still becomes a
    // record, with an empty list.
    QTest::newRow("comparison without hits") << 3 << int(AlarmType::FaceCompare) << 0 << true;
    // Type and result must both fit. This row differs from the first one only in its result, 1 in
    // place of 3, and is turned away.
    QTest::newRow("capture of another kind") << 1 << int(AlarmType::FaceCapture) << 0 << false;
    QTest::newRow("other face type") << 3 << int(AlarmType::FaceCaptureOther) << 0 << false;
    QTest::newRow("face detection") << 3 << int(AlarmType::FaceDetect) << 0 << false;
    QTest::newRow("device offline") << 1 << int(AlarmType::DeviceOffline) << 0 << false;
}

void TestFaceMatchRules::noticeFilter()
{
    QFETCH(int, result);
    QFETCH(int, type);
    QFETCH(int, items);
    QFETCH(bool, taken);
    QList<FaceTargetInfo> hits;
    for (int i = 0; i < items; ++i)
        hits << target("p", 90, "n");
    NoticeRef n(notice(result, type, hits));
    VerifyAlarmInfo r;
    QCOMPARE(VerifyAlarmInfo::fromNotice(*n.n, &r), taken);
    // The record is looked at only when the notice was taken; for a refused one the test expects
    // nothing of its contents.
    if (taken) {
        QCOMPARE(r.type, type);
        QCOMPARE(r.hits.size(), items);
    }
}

void TestFaceMatchRules::recordReadsTheNotice()
{
    NoticeRef n(notice(3, AlarmType::FaceCompare, {target("p1", 97, "Ann", "/lib/p1.jpg"), target("p2", 70, "")}));
    VerifyAlarmInfo r;
    QVERIFY(VerifyAlarmInfo::fromNotice(*n.n, &r));
    // The notice has the device id as text, "12", and the record holds it as a number.
    QCOMPARE(r.deviceId, 12);
    QCOMPARE(r.channel, 3);
    QCOMPARE(r.time, at("2026-12-14 12:34:56"));
    QCOMPARE(r.picturePath, QStringLiteral("/data/intelcompare/capture/a.jpg"));
    QCOMPARE(r.hits[0].targetId, QStringLiteral("p1"));
    QCOMPARE(r.hits[0].rate, 97);
    QCOMPARE(r.hits[0].picturePath, QStringLiteral("/lib/p1.jpg"));
    QCOMPARE(r.hits[1].name, QString());

    // An unreadable time does not cost the record: the notice is still taken and the time is null.
    // The same record object is filled a second time, so the null also shows that the earlier time
    // was overwritten.
    n.n->timeText = QStringLiteral("not a time");
    QVERIFY(VerifyAlarmInfo::fromNotice(*n.n, &r));
    QVERIFY(r.time.isNull());
}

void TestFaceMatchRules::unterminatedItemReadWithinItsFields()
{
    FaceTargetInfo t;
    std::memset(static_cast<void *>(&t), 'x', sizeof t);  // not a single terminator
    // The fill has overwritten the rate as well, so it gets a real value again. Reading 88 back
    // shows that the long texts around it did not disturb it.
    t.nRate = 88;
    NoticeRef n(notice(3, AlarmType::FaceCompare, {t}));
    VerifyAlarmInfo r;
    QVERIFY(VerifyAlarmInfo::fromNotice(*n.n, &r));
    // Each length is that of the whole field. The reader uses every byte and stops at the field's
    // end, where a plain search for a terminator would run on into the next field.
    QCOMPARE(r.hits[0].targetId.size(), 64);
    QCOMPARE(r.hits[0].rate, 88);
    QCOMPARE(r.hits[0].name.size(), 148);
    QCOMPARE(r.hits[0].address.size(), 320);
    QCOMPARE(r.hits[0].picturePath.size(), 512);
    // A name of 100 bytes is read whole although the client writes at most 63.
    qstrncpy(t.szName, QByteArray(100, 'n').constData(), sizeof t.szName);
    // Reading ends at the terminator behind the 100th byte, so the length is 100 and not the
    // field's full 148.
    QCOMPARE(VerifyAlarmInfo::VerifyPersonInfo::fromTarget(t).name.size(), 100);
}

void TestFaceMatchRules::countBoundedByTheItemArray()
{
    NoticeRef n(notice(3, AlarmType::FaceCompare, {target("p1", 90, "Ann")}));
    // The array really holds one item, but the negative count wins and no hit is read. The notice
    // itself is still accepted.
    n.n->itemCount = -4;
    VerifyAlarmInfo r;
    QVERIFY(VerifyAlarmInfo::fromNotice(*n.n, &r));
    QVERIFY(r.hits.isEmpty());
    NoticeRef none(notice(3, AlarmType::FaceCompare));
    none.n->itemCount = 5;  // a count without an array
    QVERIFY(VerifyAlarmInfo::fromNotice(*none.n, &r));
    QVERIFY(r.hits.isEmpty());
}

void TestFaceMatchRules::bands_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("colour");
    QTest::newRow("100") << 100 << "#f29c9f";
    // The lower edge belongs to the band: 95 has the colour of 100, and 94 falls into the next
    // one. The same holds at 65, where 64 drops to the lowest band, which has no lower limit and
    // takes -7 too.
    QTest::newRow("95") << 95 << "#f29c9f";
    QTest::newRow("94") << 94 << "#f6b37f";
    QTest::newRow("85") << 85 << "#f6b37f";
    QTest::newRow("75") << 75 << "#fff799";
    QTest::newRow("65") << 65 << "#cce198";
    QTest::newRow("64") << 64 << "#cccccc";
    QTest::newRow("negative") << -7 << "#cccccc";
}

void TestFaceMatchRules::bands()
{
    QFETCH(int, rate);
    QFETCH(QString, colour);
    QCOMPARE(SimilarityBand::colourOf(rate), colour);
    QCOMPARE(SimilarityBand::styleOf(rate), QStringLiteral("background-color:%1;").arg(colour));
    // The last percent sign is not followed by a digit, so arg() leaves it in place: 95 reads
    // "95%" and -7 reads "-7%".
    QCOMPARE(SimilarityBand::textOf(rate), QStringLiteral("%1%").arg(rate));
}

void TestFaceMatchRules::slotKeys_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QDateTime>("key");
    // A slot is named after its end, not its start: 12:34:56 belongs to the slot 12:40:00.
    QTest::newRow("12:34:56") << at("2026-12-14 12:34:56") << at("2026-12-14 12:40:00");
    QTest::newRow("12:40:05") << at("2026-12-14 12:40:05") << at("2026-12-14 12:50:00");
    QTest::newRow("12:40:00") << at("2026-12-14 12:40:00") << at("2026-12-14 12:40:00");
    // On the full ten minutes the seconds matter. With 0, 10 or 20 seconds the moment stays in the
    // slot 12:40, while 5 or 25 seconds put it into 12:50, so plain rounding up would not pass
    // this table.
    QTest::newRow("12:40:10") << at("2026-12-14 12:40:10") << at("2026-12-14 12:40:00");
    QTest::newRow("12:40:20") << at("2026-12-14 12:40:20") << at("2026-12-14 12:40:00");
    QTest::newRow("12:40:25") << at("2026-12-14 12:40:25") << at("2026-12-14 12:50:00");
    // The key is a full date and time, so the last slot of a day carries the date of the next one.
    QTest::newRow("23:55:30") << at("2026-12-14 23:55:30") << at("2026-12-15 00:00:00");
}

void TestFaceMatchRules::slotKeys()
{
    QFETCH(QDateTime, moment);
    QFETCH(QDateTime, key);
    QCOMPARE(RealtimeSlotKey::slotOf(moment), key);
}

void TestFaceMatchRules::labelKeys()
{
    const QDateTime base = at("2026-12-14 12:34:56");
    QCOMPARE(RealtimeSlotKey::labelKey(base, 0), at("2026-12-14 12:40:00"));
    QCOMPARE(RealtimeSlotKey::labelKey(base, 1), at("2026-12-14 12:30:00"));
    QCOMPARE(RealtimeSlotKey::labelKey(base, 2), at("2026-12-14 12:20:00"));
    // Label 0 is the slot of the base time, and each further label lies ten minutes earlier: 12:40
    // less 7 times 10 minutes is 11:30.
    QCOMPARE(RealtimeSlotKey::labelKey(base, 7), at("2026-12-14 11:30:00"));
}

void TestFaceMatchRules::slotQueries()
{
    VerifyRealtimeDataCenter *records = VerifyRealtimeDataCenter::instance();
    QDateTime now = at("2026-12-14 12:34:56");
    // The slot is chosen by this clock and not by the record's own time, which is never set in
    // this test. With the clock at 12:34:56 every record lands in the slot 12:40:00.
    records->setClock([&now] { return now; });
    VerifyAlarmInfo capture;
    capture.type = AlarmType::FaceCapture;
    capture.channel = 1;
    records->addRecord(capture);
    // The same object is changed and added again, which works because the store keeps copies:
    // channels 1, 2 and 3 all come back further down.
    capture.channel = 2;
    records->addRecord(capture);
    const QDateTime key = at("2026-12-14 12:40:00");
    QList<VerifyAlarmInfo> out;
    int count = -1;
    // The slot exists but has no comparison in it. The count then goes from -1 to 0, unlike the
    // case of a missing slot below, although both return 0.
    QCOMPARE(records->getRecords(key, AlarmType::FaceCompare, out, count), 0);
    QCOMPARE(count, 0);
    QVERIFY(out.isEmpty());
    out << capture;
    count = 9;
    QCOMPARE(records->getRecords(at("2026-12-14 12:50:00"), AlarmType::FaceCapture, out, count), 0);
    QCOMPARE(count, 9);  // an absent slot leaves them
    QCOMPARE(out.size(), 1);
    VerifyAlarmInfo latest;
    QVERIFY(records->getLatestRecord(key, AlarmType::FaceCapture, latest));
    // The latest record is the one added last, channel 2. The records' own times are not set and
    // could not decide it.
    QCOMPARE(latest.channel, 2);
    QVERIFY(!records->getLatestRecord(key, AlarmType::FaceCompare, latest));

    // What a list showing the first ones lacks, in stored order, other types between.
    VerifyAlarmInfo compare;
    compare.type = AlarmType::FaceCompare;
    records->addRecord(compare);
    capture.channel = 3;
    records->addRecord(capture);
    // The returned number is checked against the length of the list. If they differ, the lambda
    // gives {-1}, which matches none of the expected lists.
    auto channelsAfter = [&](int listed) {
        QList<int> channels;
        QList<VerifyAlarmInfo> after;
        const int n = records->getRecordsAfter(key, AlarmType::FaceCapture, listed, after);
        for (const VerifyAlarmInfo &r : qAsConst(after))
            channels << r.channel;
        return n == channels.size() ? channels : QList<int>{-1};
    };
    QCOMPARE(channelsAfter(0), QList<int>({1, 2, 3}));
    QCOMPARE(channelsAfter(1), QList<int>({2, 3}));
    // The number already listed counts captures only. The slot holds four records by now, and
    // counting all of them would make 3 return channel 3 again.
    QCOMPARE(channelsAfter(3), QList<int>());
    // A list that claims more than the slot holds gets nothing new; the surplus is not an error.
    QCOMPARE(channelsAfter(4), QList<int>());
    out << capture;
    // Here a missing slot empties the output list, whereas getRecords leaves it untouched. Callers
    // of the two must not expect the same.
    QCOMPARE(records->getRecordsAfter(at("2026-12-14 12:50:00"), AlarmType::FaceCapture, 0, out), 0);
    QVERIFY(out.isEmpty());
}

void TestFaceMatchRules::deletion_data()
{
    QTest::addColumn<QList<QDateTime>>("added");    // moments records arrive
    QTest::addColumn<QList<QDateTime>>("ticks");    // moments the minute timer fires
    QTest::addColumn<QList<QDateTime>>("dropped");  // slots announced as dropped
    QTest::addColumn<int>("left");                  // slots still held

    // A slot lives for one hour after its key. The record of 12:05 is in slot 12:10, which is due
    // at 13:10, so the tick at 13:09 keeps it and the one at 13:10:30 in the next row drops it.
    QTest::newRow("kept for its hour") << QList<QDateTime>{at("2026-12-14 12:05:00")}
                                       << QList<QDateTime>{at("2026-12-14 13:09:00")} << QList<QDateTime>{} << 1;
    QTest::newRow("dropped after its hour")
        << QList<QDateTime>{at("2026-12-14 12:05:00")} << QList<QDateTime>{at("2026-12-14 13:10:30")}
        << QList<QDateTime>{at("2026-12-14 12:10:00")} << 0;
    // One tick has to clear everything overdue and not just the slot whose hour ends at that
    // moment: the three slots were due at 13:10, 13:20 and 13:30, and the only tick comes at
    // 15:00.
    QTest::newRow("jump forward drops every old slot")
        << QList<QDateTime>{at("2026-12-14 12:05:00"), at("2026-12-14 12:15:00"), at("2026-12-14 12:25:00")}
        << QList<QDateTime>{at("2026-12-14 15:00:00")}
        << QList<QDateTime>{at("2026-12-14 12:10:00"), at("2026-12-14 12:20:00"), at("2026-12-14 12:30:00")} << 0;
    // At 12:50 nothing is due yet. The next tick comes at 13:55, after both 13:10 and 13:50 have
    // passed, and must drop both slots.
    QTest::newRow("suspended over several deletion windows")
        << QList<QDateTime>{at("2026-12-14 12:05:00"), at("2026-12-14 12:45:00")}
        << QList<QDateTime>{at("2026-12-14 12:50:00"), at("2026-12-14 13:55:00")}
        << QList<QDateTime>{at("2026-12-14 12:10:00"), at("2026-12-14 12:50:00")} << 0;
    // Ticks earlier than the slot itself drop nothing, and the deletion keeps running meanwhile.
    // The last tick is exactly on 13:10:00, which already counts as due.
    QTest::newRow("jump back keeps the slot until its hour")
        << QList<QDateTime>{at("2026-12-14 12:05:00")}
        << QList<QDateTime>{at("2026-12-14 10:00:00"), at("2026-12-14 12:30:00"), at("2026-12-14 13:10:00")}
        << QList<QDateTime>{at("2026-12-14 12:10:00")} << 0;
    // The second record goes into slot 09:10, due at 10:10. At 10:05 neither slot is due, and the
    // later one must not be dropped merely because it lies in the clock's future.
    QTest::newRow("record of a jumped-back clock")
        << QList<QDateTime>{at("2026-12-14 12:05:00"), at("2026-12-14 09:05:00")}
        << QList<QDateTime>{at("2026-12-14 10:05:00")} << QList<QDateTime>{} << 2;
}

void TestFaceMatchRules::deletion()
{
    QFETCH(QList<QDateTime>, added);
    QFETCH(QList<QDateTime>, ticks);
    QFETCH(QList<QDateTime>, dropped);
    QFETCH(int, left);
    VerifyRealtimeDataCenter *records = VerifyRealtimeDataCenter::instance();
    QDateTime now;
    records->setClock([&now] { return now; });
    VerifyAlarmInfo r;
    r.type = AlarmType::FaceCapture;
    // The deletion starts with the first record and, as the last check of this test shows, stops
    // once no slot is left.
    QVERIFY(!records->deletionRunning());  // nothing to drop yet
    for (const QDateTime &moment : added) {
        now = moment;
        records->addRecord(r);
    }
    QVERIFY(records->deletionRunning());
    QSignalSpy announced(records, &VerifyRealtimeDataCenter::signalDeleteLabelRecord);
    for (const QDateTime &moment : ticks) {
        now = moment;
        // The timer's slot is called directly, so the test decides when a minute has passed and
        // never waits for a real one.
        records->onSlotTimerDeleteRecords();
    }
    QList<QDateTime> keys;
    for (const QList<QVariant> &signal : announced)
        keys << signal.at(0).toDateTime();
    // Only the expected keys are looked up; others may be among the announced ones, since a tick
    // also announces a key for which no slot is held.
    for (const QDateTime &key : dropped)
        QVERIFY2(keys.contains(key), qPrintable(key.toString()));
    // Every tick announces the key expiring then, held or not.
    QVERIFY(keys.size() >= ticks.size());
    QCOMPARE(records->slotKeys().size(), left);
    QCOMPARE(records->deletionRunning(), left > 0);
}

void TestFaceMatchRules::completionFromTheStore()
{
    QTemporaryDir dir;
    // The working folder is moved before the store is first opened, so files it creates relative
    // to that folder end up in the temporary one.
    QVERIFY(QDir::setCurrent(dir.path()));
    SqlCompareDatabase *store = SqlCompareDatabase::instance();
    store->addCompareTarget(target("p1", 0, "Ann", "/lib/p1.jpg"));
    store->addCompareTarget(target("p2", 0, ""));
    // The second argument supplies the folder of the target pictures. With an empty path no
    // picture file is touched, so this test is about the stored rows alone.
    const FaceTargetCompletion completion(store, [] { return QString(); });

    // The store allocates the found rows and wants them back together with their number, so they
    // are copied out first. An id of nullptr asks for the rows of all targets.
    auto rows = [store](const char *id) {
        FaceTargetInfo *found = nullptr;
        int n = 0;
        store->queryCompareTargets(id, &found, &n);
        QList<FaceTargetInfo> out;
        for (int i = 0; i < n; ++i)
            out << found[i];
        store->freeCompareTargets(found, n);
        return out;
    };

    // A nameless hit takes name and picture from the store's first row.
    VerifyAlarmInfo::VerifyPersonInfo named = VerifyAlarmInfo::VerifyPersonInfo::fromTarget(target("p1", 91, ""));
    // The hit is completed in place, so the name and picture checked below are written into the
    // object that was passed in.
    completion.complete(named);
    QCOMPARE(named.name, QStringLiteral("Ann"));
    QCOMPARE(named.picturePath, QStringLiteral("/lib/p1.jpg"));
    QCOMPARE(rows("p1").size(), 2);  // every hit adds a row

    // A nameless row is rewritten from a hit that knows the name.
    VerifyAlarmInfo::VerifyPersonInfo rewriting = VerifyAlarmInfo::VerifyPersonInfo::fromTarget(target("p2", 80, "Bo"));
    completion.complete(rewriting);
    const QList<FaceTargetInfo> p2 = rows("p2");
    QCOMPARE(p2.size(), 2);
    // The first row is the one stored without a name at the start, now rewritten; the second was
    // added by the hit itself.
    QCOMPARE(QByteArray(p2[0].szName), QByteArray("Bo"));

    // A complete hit is stored as it stands; one without an id is not, and
    // never takes another person's name.
    VerifyAlarmInfo::VerifyPersonInfo full = VerifyAlarmInfo::VerifyPersonInfo::fromTarget(target("p3", 99, "Cai", "/lib/p3.jpg"));
    completion.complete(full);
    QCOMPARE(rows("p3").size(), 1);
    VerifyAlarmInfo::VerifyPersonInfo anonymous = VerifyAlarmInfo::VerifyPersonInfo::fromTarget(target("", 50, ""));
    completion.complete(anonymous);
    QCOMPARE(anonymous.name, QString());
    // Two rows for p1, two for p2 and one for p3 make five. The hit without an id has added none.
    QCOMPARE(rows(nullptr).size(), 5);

    // A target first reported without a name, then with one: the hits that
    // come without it later take the name, and never blank the stored rows.
    const struct
    {
        const char *name;
        const char *picture;
        const char *shown;  // the name the hit has once completed
    } reports[] = {{"", "", ""}, {"Dee", "/lib/p4.jpg", "Dee"}, {"", "", "Dee"}, {"", "", "Dee"}};
    // The order of the reports matters, because each finds the rows the earlier ones left. The
    // last two have no name of their own, so "Dee" can reach them only from the store.
    for (const auto &r : reports) {
        VerifyAlarmInfo::VerifyPersonInfo hit = VerifyAlarmInfo::VerifyPersonInfo::fromTarget(target("p4", 88, r.name, r.picture));
        completion.complete(hit);
        QCOMPARE(hit.name, QString::fromUtf8(r.shown));
        // Name and picture come together: the picture is expected to be missing exactly when the
        // shown name is empty.
        QCOMPARE(hit.picturePath.isEmpty(), !*r.shown);
    }
    int namedRows = 0;
    for (const FaceTargetInfo &t : rows("p4"))
        namedRows += t.szName[0] != '\0';
    QCOMPARE(namedRows, 3);

    // cleanup() does not deal with this store, so a test that opens it has to release it. That
    // happens before the temporary folder goes, and the working folder is moved away so that the
    // folder can be removed.
    SqlCompareDatabase::release();
    QDir::setCurrent(QDir::tempPath());
}

void TestFaceMatchRules::targetFiles_data()
{
    QTest::addColumn<QString>("targetId");
    QTest::addColumn<bool>("storeSet");
    QTest::addColumn<QStringList>("gone");  // files of the temporary folder removed
    QTest::addColumn<QStringList>("kept");

    const QStringList mine = {"store/p9.jpg", "store/p9.png", "store/p9.bmp"};
    // The store does not know p9, so the pictures under that id are taken as left over and go in
    // all three formats. Those of other ids, such as p1.jpg, stay.
    QTest::newRow("unknown target") << "p9" << true << mine << QStringList{"victim.jpg", "store/p1.jpg"};
    // With an extension added, this id would lead from the store to victim.jpg in the folder
    // above. It is refused outright, and the store's own files are not touched either.
    QTest::newRow("parent folder") << "../victim" << true << QStringList{} << QStringList{"victim.jpg"} + mine;
    QTest::newRow("absolute path") << "/victim" << true << QStringList{} << QStringList{"victim.jpg"} + mine;
    // This path would stay inside the store, and its file exists. The separator alone is enough
    // for the id to be refused.
    QTest::newRow("separator") << "sub/p9" << true << QStringList{} << QStringList{"store/sub/p9.jpg"};
    // The name is harmless, but store/link.jpg is a link to victim.jpg outside the store. Neither
    // the link nor the file behind it may go.
    QTest::newRow("link to outside") << "link" << true << QStringList{} << QStringList{"victim.jpg", "store/link.jpg"};
    // The working folder is the store itself in this test, so a bare p9.jpg would name a real file
    // there. An empty store path must therefore end the removal and not be read as the current
    // folder.
    QTest::newRow("empty store path") << "p9" << false << QStringList{} << QStringList{"victim.jpg"} + mine;
}

void TestFaceMatchRules::targetFiles()
{
    QFETCH(QString, targetId);
    QFETCH(bool, storeSet);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("store/sub")));
    // Empty files will do, since only their names count. Each is closed when its QFile goes out of
    // scope at the end of the pass.
    for (const char *name : {"victim.jpg", "store/p1.jpg", "store/p9.jpg", "store/p9.png", "store/p9.bmp", "store/sub/p9.jpg"}) {
        QFile f(root.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(root.filePath(QStringLiteral("victim.jpg")), root.filePath(QStringLiteral("store/link.jpg"))));
    // The working folder is the store's parent: an empty store path must not
    // turn into it, nor into the root.
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("store"))));
    const QString store = storeSet ? root.filePath(QStringLiteral("store")) : QString();

    SqlCompareDatabase *targets = SqlCompareDatabase::instance();  // knows no target
    const FaceTargetCompletion completion(targets, [store] { return store; });
    VerifyAlarmInfo record;
    VerifyAlarmInfo::VerifyPersonInfo hit;
    hit.targetId = targetId;
    record.hits << hit;
    // This is the call for a whole record, which works through its hits; the test above completes
    // single hits.
    completion.complete(record);

    for (const QString &f : gone)
        QVERIFY2(!QFileInfo::exists(root.filePath(f)), qPrintable(f));
    // exists() follows a link and would be false for one whose target is gone, so isSymLink() is
    // asked as well. A link that is still there thus counts as kept, and a lost target is reported
    // under its own name.
    for (const QString &f : kept)
        QVERIFY2(QFileInfo(root.filePath(f)).exists() || QFileInfo(root.filePath(f)).isSymLink(), qPrintable(f));
    SqlCompareDatabase::release();
    QDir::setCurrent(QDir::tempPath());
}

void TestFaceMatchRules::picturesReadAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("read");
    QTest::newRow("capture icon, shape ignored") << QSize(400, 480) << QSize(80, 92) << int(Qt::IgnoreAspectRatio) << QSize(80, 92);
    // The height is the limit: at 182 high the width is 182 * 400 / 480 = 151, cut to a whole
    // number. Filling the width of 158 would need a height of 189, more than the 182 there is.
    QTest::newRow("panel, shape kept") << QSize(400, 480) << QSize(158, 182) << int(Qt::KeepAspectRatio) << QSize(151, 182);
    // Fitting this picture would double it to 158 by 182. A stored picture smaller than the space
    // is returned at its own size.
    QTest::newRow("small, not enlarged") << QSize(79, 91) << QSize(158, 182) << int(Qt::KeepAspectRatio) << QSize(79, 91);
    // An invalid size means that no file is written. Reading the missing file must give a null
    // picture, whose size is 0 by 0.
    QTest::newRow("missing") << QSize() << QSize(80, 92) << int(Qt::IgnoreAspectRatio) << QSize(0, 0);
}

void TestFaceMatchRules::picturesReadAtTheSizeShown()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, shown);
    QFETCH(int, mode);
    QFETCH(QSize, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.jpg"));
    if (stored.isValid()) {
        QImage face(stored, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved. The format of the
        // file follows from the ending of its name.
        face.fill(Qt::darkCyan);
        QVERIFY(face.save(path));
    }
    const QImage picture = FacePictures::read(path, shown, Qt::AspectRatioMode(mode));
    QCOMPARE(picture.size(), read);
    QCOMPARE(picture.isNull(), !stored.isValid());
}

// No GUI application is created here. QImage works without one but QPixmap does not, so the code
// these tests reach has to stay with QImage.
QTEST_GUILESS_MAIN(TestFaceMatchRules)
#include "tst_FaceMatchRules.moc"
