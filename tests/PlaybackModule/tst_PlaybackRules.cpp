// The records of a recording search and the small decisions of playback
// control: type mapping, the record for a picked time, pause field, stall
// watch, local refresh, trailer and file names, marks, cuts, view bindings.
#include "LocalMediaFile.h"
#include "PlaybackRules.h"
#include "RecordSearchCond.h"
#include "StallWatch.h"

#include <QtTest>

#include <cstddef>
#include <cstring>

// Checks the value types and rules that playback is built on, with no window, device or thread
// involved. Most tests feed one input to a static function or a small struct and compare the
// result, with data tables placed on both sides of a limit. StallWatch is the one with a state
// that builds up over calls, so its test passes the times in itself instead of reading a clock.
// The tests share nothing and can run in any order.
class tst_PlaybackRules : public QObject
{
    Q_OBJECT
private slots:
    void segmentRecordLayout();
    void searchConditionTravelsInAVariant();
    void searchType_data();
    void searchType();
    void cardNumberIsCut();
    void downloadTaskRanges_data();
    void downloadTaskRanges();
    void recordForAPickedTime();
    void pauseField();
    void stallWatch_data();
    void stallWatch();
    void localRefreshByRate_data();
    void localRefreshByRate();
    void localFileTrailerAndName_data();
    void localFileTrailerAndName();
    void marks_data();
    void marks();
    void cutTaskAndViewBindings();
};

// The record is exchanged as raw bytes, so its size and the offsets of its fields are fixed.
// Adding or reordering a member breaks this test before it breaks the reading of records.
void tst_PlaybackRules::segmentRecordLayout()
{
    QCOMPARE(sizeof(RecordAttribute), size_t(616));
    QCOMPARE(offsetof(RecordAttribute, begin), size_t(16));
    QCOMPARE(offsetof(RecordAttribute, end), size_t(24));
    QCOMPARE(offsetof(RecordAttribute, size), size_t(96));
    // Filled with a visible byte, not zeros, so that a part that fromBytes() skips or clears shows
    // up in the comparison of all 616 bytes.
    QByteArray raw(616, 'x');
    const qint64 b = 1800000000;
    std::memcpy(raw.data() + 16, &b, sizeof b);
    const RecordAttribute r = RecordAttribute::fromBytes(raw.constData());
    QCOMPARE(r.begin, b);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&r), 616), raw);
}

// The condition passes through signals as a QVariant, so channels, times and card number must come
// back unchanged.
void tst_PlaybackRules::searchConditionTravelsInAVariant()
{
    RecordSearchCond::registerMetaTypes();
    RecordSearchCond c;
    TreeNodeData n;
    n.deviceId = 4;
    n.channel = 2;
    c.channels << n;
    c.beginTime = 100;
    c.endTime = 200;
    c.setCardNumber(QStringLiteral("A7"));
    const RecordSearchCond back = RecordSearchCond::fromVariant(c.toVariant());
    QCOMPARE(back.channels, c.channels);
    QCOMPARE(back.endTime, 200u);
    QCOMPARE(back.cardText(), QStringLiteral("A7"));
    // A null variant, a number and a text don't hold a condition. Each must give a default one,
    // with no channels and zero times, instead of leftover values.
    for (const QVariant &v : {QVariant(), QVariant(5), QVariant(QStringLiteral("x"))}) {
        const RecordSearchCond empty = RecordSearchCond::fromVariant(v);
        QCOMPARE(empty.searchKind, 0);
        QVERIFY(empty.channels.isEmpty());
        QCOMPARE(empty.beginTime, 0u);
        QCOMPARE(empty.cardNumber[0], '\0');
    }
}

// The record type and the search type are numbered differently: 1 becomes 3, 3 becomes 2 and 5
// becomes 1. Any other type searches for everything, and a card number overrides the type: type 1
// with a card gives 5, not 3.
void tst_PlaybackRules::searchType_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("type");
    QTest::newRow("alarm") << 1 << QString() << 3;
    QTest::newRow("motion") << 3 << QString() << 2;
    QTest::newRow("external alarm") << 5 << QString() << 1;
    QTest::newRow("all") << 0 << QString() << 0;
    QTest::newRow("unknown") << 2 << QString() << 0;
    QTest::newRow("card wins") << 1 << QStringLiteral("88") << 5;
}

void tst_PlaybackRules::searchType()
{
    QFETCH(int, recordType);
    QFETCH(QString, card);
    QFETCH(int, type);
    RecordSearchCond c;
    c.recordType = recordType;
    c.setCardNumber(card);
    QCOMPARE(c.searchType(), type);
}

// The field has 128 bytes including the closing zero, so of 200 digits 127 remain and the text
// still ends inside the array.
void tst_PlaybackRules::cardNumberIsCut()
{
    RecordSearchCond c;
    c.setCardNumber(QString(200, QLatin1Char('9')));
    QCOMPARE(qstrlen(c.cardNumber), 127u);
    QCOMPARE(c.cardNumber[127], '\0');
}

// Two tasks cover the same range when device, channel and times agree. Id, name, path and progress
// may differ, since they say nothing about which recording is fetched.
void tst_PlaybackRules::downloadTaskRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("same");
    QTest::newRow("task id") << "taskId" << true;
    QTest::newRow("name") << "name" << true;
    QTest::newRow("path") << "path" << true;
    QTest::newRow("progress") << "progress" << true;
    QTest::newRow("device") << "devId" << false;
    QTest::newRow("channel") << "channel" << false;
    QTest::newRow("stop") << "stop" << false;
}

void tst_PlaybackRules::downloadTaskRanges()
{
    QFETCH(QString, field);
    QFETCH(bool, same);
    TaskDownInfo a;
    QCOMPARE(a.taskId, 0);
    QCOMPARE(a.state, 0);
    QVERIFY(a.lastReport.isNull());
    a.devId = 3;
    a.channel = 2;
    // An exact copy in which one field is then changed, so the result depends on that field alone.
    TaskDownInfo b = a;
    if (field == "taskId") b.taskId = 9;
    if (field == "name") b.name = "x";
    if (field == "path") b.path = "/tmp/x.dav";
    if (field == "progress") { b.progress = 40; b.state = 40; }
    if (field == "devId") b.devId = 4;
    if (field == "channel") b.channel = 3;
    // addSecs() on an invalid QDateTime gives an invalid one again, so this row needs the default
    // stop time to be valid.
    if (field == "stop") b.stop = a.stop.addSecs(1);
    QCOMPARE(a.sameRange(b), same);
}

// The record runs from the picked time to the last second of the same day: picking 10:20:30 gives
// 10:20:30 to 23:59:59. The bytes after the end time must be zero, not whatever was in memory.
void tst_PlaybackRules::recordForAPickedTime()
{
    const QDate day(2026, 3, 10);
    const RecordAttribute r = PlaybackRules::recordFrom(day, QTime(10, 20, 30));
    QCOMPARE(r.kind, 2);
    QCOMPARE(r.flagA, 1);
    QCOMPARE(r.flagB, 1);
    QCOMPARE(r.size, 616);
    QCOMPARE(r.begin, QDateTime(day, QTime(10, 20, 30)).toSecsSinceEpoch());
    QCOMPARE(r.end, QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch());
    QCOMPARE(r.backEndValue, 0);
    for (unsigned char byte : r.backEndTail)
        QCOMPARE(int(byte), 0);
}

void tst_PlaybackRules::pauseField()
{
    QCOMPARE(PlaybackRules::pauseField(false), 1);   // playing: pause
    QCOMPARE(PlaybackRules::pauseField(true), 0);    // paused: resume
}

// The limit is more than 30 seconds without movement. Maker 6 is exempt, even after five minutes.
void tst_PlaybackRules::stallWatch_data()
{
    QTest::addColumn<int>("stillSeconds");
    QTest::addColumn<int>("maker");
    QTest::addColumn<bool>("stalled");
    QTest::newRow("30 s") << 30 << 1 << false;
    QTest::newRow("31 s") << 31 << 1 << true;
    QTest::newRow("31 s ONVIF") << 31 << 6 << false;
    QTest::newRow("5 min ONVIF") << 300 << 6 << false;
}

// observe() takes the play time and the current time in milliseconds and returns whether the play
// time has changed.
void tst_PlaybackRules::stallWatch()
{
    QFETCH(int, stillSeconds);
    QFETCH(int, maker);
    QFETCH(bool, stalled);
    StallWatch w;
    w.restart(0);
    QVERIFY(w.observe(1000, 500));
    QVERIFY(!w.stalled(500, maker));
    // Counted from the last movement at 500, not from the restart at 0: 30 seconds still end at
    // 30500, a gap of exactly 30000, which doesn't count as stalled yet.
    const qint64 t = 500 + stillSeconds * 1000;
    // The same play time again. It must not renew the time of the last movement, or a stall would
    // never be noticed.
    QVERIFY(!w.observe(1000, t));
    QCOMPARE(w.stalled(t, maker), stalled);
    // A play time that moves again clears it.
    QVERIFY(w.observe(1001, t + 1000));
    QVERIFY(!w.stalled(t + 1000, maker));
}

// The interval falls in steps as the rate rises, so faster playback is refreshed more often. 99
// and 100 lie on both sides of a step, from 300 to 200 ms.
void tst_PlaybackRules::localRefreshByRate_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("interval");
    QTest::newRow("slowest") << 1 << 1000;
    QTest::newRow("12") << 12 << 1000;
    QTest::newRow("normal 50") << 50 << 500;
    QTest::newRow("75") << 75 << 300;
    QTest::newRow("99") << 99 << 300;
    QTest::newRow("100") << 100 << 200;
    QTest::newRow("125") << 125 << 200;
}

void tst_PlaybackRules::localRefreshByRate()
{
    QFETCH(int, rate);
    QFETCH(int, interval);
    QCOMPARE(PlaybackRules::localRefreshIntervalMs(rate), interval);
}

void tst_PlaybackRules::localFileTrailerAndName_data()
{
    QTest::addColumn<QByteArray>("trailer");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("value");
    // The length is given because the text contains zero bytes; without it the array would end at
    // the first one.
    QTest::newRow("kind 3") << QByteArray("SIMREC:3\0\0\0\0\0\0\0\0", 16) << true << 3;
    QTest::newRow("no colon") << QByteArray(16, 'a') << false << 0;
    QTest::newRow("colon without number") << QByteArray("abcdefgh:xyz\0\0\0\0", 16) << false << 0;
}

void tst_PlaybackRules::localFileTrailerAndName()
{
    QFETCH(QByteArray, trailer);
    QFETCH(bool, readable);
    QFETCH(int, value);
    int got = 0;
    QCOMPARE(LocalMediaFile::trailerValue(trailer, &got), readable);
    // On failure the output keeps the 0 it was set to above.
    QCOMPARE(got, value);

    int d = 0, c = 0;
    // The name counts channels from 0 and the result from 1, so "12_0_" gives device 12, channel
    // 1. A name without the numbers, or with a text where the device belongs, is refused.
    QVERIFY(LocalMediaFile::fileChannel(QStringLiteral("12_0_20260310101010"), &d, &c));
    QCOMPARE(d, 12);
    QCOMPARE(c, 1);
    QVERIFY(!LocalMediaFile::fileChannel(QStringLiteral("clip"), &d, &c));
    QVERIFY(!LocalMediaFile::fileChannel(QStringLiteral("x_1_2"), &d, &c));
}

// Row 36 is the last that takes a mark; 0 and 37 are ignored, as is any row without a search.
// Midnight counts as no time chosen, so 00:00:01 is the earliest time accepted.
void tst_PlaybackRules::marks_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("check");
    QTest::newRow("row 36") << 36 << true << QTime(10, 0) << int(PlaybackRules::MarkAccepted);
    QTest::newRow("row 37") << 37 << true << QTime(10, 0) << int(PlaybackRules::MarkIgnored);
    QTest::newRow("row 0") << 0 << true << QTime(10, 0) << int(PlaybackRules::MarkIgnored);
    QTest::newRow("no search") << 3 << false << QTime(10, 0) << int(PlaybackRules::MarkIgnored);
    QTest::newRow("00:00:00") << 3 << true << QTime(0, 0) << int(PlaybackRules::MarkNeedsTime);
    QTest::newRow("00:00:01") << 3 << true << QTime(0, 0, 1) << int(PlaybackRules::MarkAccepted);
}

void tst_PlaybackRules::marks()
{
    QFETCH(int, row);
    QFETCH(bool, bound);
    QFETCH(QTime, time);
    QFETCH(int, check);
    QCOMPARE(int(PlaybackRules::checkMark(row, bound, time)), check);
    QCOMPARE(PlaybackRules::markTimeText(QDate(2026, 3, 10), QTime(8, 9, 10)),
             QStringLiteral("2026-03-10 08:09:10"));
}

// The cut becomes a download task on one day with the two picked times, and the window bindings
// are reduced to the useful ones.
void tst_PlaybackRules::cutTaskAndViewBindings()
{
    const TaskDownInfo t = PlaybackRules::cutTask(5, 7, 2, QDate(2026, 3, 10), QTime(10, 0),
                                                  QTime(10, 5), QStringLiteral("/data/download"));
    QCOMPARE(t.taskId, 5);
    QCOMPARE(t.devId, 7);
    QCOMPARE(t.channel, 2);
    QCOMPARE(t.start, QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    QCOMPARE(t.stop, QDateTime(QDate(2026, 3, 10), QTime(10, 5)));
    QCOMPARE(t.path, QStringLiteral("/data/download"));
    QCOMPARE(t.param, 0);

    auto bind = [](int w, int d, int c) {
        ChannelBindDBInfo b;
        b.wndIndex = w;
        b.deviceId = d;
        b.waynum = c;
        return b;
    };
    // Of the five, the second repeats the first and the last has window 0; both are dropped. The
    // others differ in window or channel and keep their order, so (2, 7, 1) comes second and (1,
    // 7, 2) third.
    const QList<ChannelBindDBInfo> kept = PlaybackRules::distinctBindings(
        {bind(1, 7, 1), bind(1, 7, 1), bind(2, 7, 1), bind(1, 7, 2), bind(0, 7, 1)});
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept[1].wndIndex, 2);
    QCOMPARE(kept[2].waynum, 2);
}

QTEST_MAIN(tst_PlaybackRules)
#include "tst_PlaybackRules.moc"
