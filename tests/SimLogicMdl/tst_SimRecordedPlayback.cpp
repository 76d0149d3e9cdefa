// Recorded history, record search and recorded playback of the simulated
// back end, driven on a manual clock.
#include "SimManualContext.h"
#include "SimRecordSearch.h"
#include "SimRecordedHistory.h"
#include "SimReplayFamily.h"
#include "SimTestSurface.h"
#include "SimVideoRenderer.h"

#include <QDateTime>
#include <QtTest>

#include <cstring>

namespace {

// Four channels and a latency of 100 ms: answers to accepted requests fall due at 100, which the
// advance() steps in the tests are built around.
SimSiteSpec site()
{
    SimSiteSpec desc;
    SimDeviceSpec d;
    d.key = QStringLiteral("nvr");
    d.name = QStringLiteral("NVR");
    d.ip = QStringLiteral("10.0.0.6");
    d.videoIn = 4;
    d.latencyMs = 100;
    desc.devices << d;
    return desc;
}

// A day that records, with the days around it recording too.
QDate recordingDay()
{
    // The search starts from a fixed date, not from today, so the tests do not change with the day
    // they are run on.
    QDate d(2026, 3, 10);
    while (!SimRecordedHistory::dayRecords(d) || !SimRecordedHistory::dayRecords(d.addDays(-1))
           || !SimRecordedHistory::dayRecords(d.addDays(1)))
        d = d.addDays(1);
    return d;
}

qint64 at(const QDate &day, int h, int m = 0, int s = 0)
{
    // The time of day is local time, turned into seconds since the epoch.
    return QDateTime(day, QTime(h, m, s)).toSecsSinceEpoch();
}

LogicMessage searchRequest(int type, int channel0, qint64 from, qint64 to, intptr_t requester,
                           const char *id = "7")
{
    LogicMessage m;
    m.code = 501;
    m.requester = requester;
    // The record type sits in the upper 16 bits and a 1 in the lower ones: type 3 gives 3 * 65536
    // + 1 = 196609.
    m.value1 = type * 65536 + 1;
    m.value2 = channel0;
    // The message fields are 32 bits wide, so just the low 32 bits of each time are sent.
    m.value3 = int(quint32(from));
    m.value4 = int(quint32(to));
    qstrncpy(m.text1, id, sizeof m.text1);
    return m;
}

LogicMessage playRequest(int channel0, int handle, qint64 begin, qint64 end)
{
    LogicMessage m;
    m.code = 503;
    m.value1 = channel0;
    m.value3 = handle;
    qstrncpy(m.text1, "7", sizeof m.text1);
    // text3 is used as a binary block here: three 32-bit numbers in bytes 0 to 11, the begin time
    // at 16 and the end time at 24. Both times are 64-bit, and bytes 12 to 15 are left alone.
    const qint32 head[3] = {2, 1, 1};
    std::memcpy(m.text3, head, sizeof head);
    std::memcpy(m.text3 + 16, &begin, sizeof begin);
    std::memcpy(m.text3 + 24, &end, sizeof end);
    return m;
}

// The meaning of value4 depends on the code: for 504 it is 1 to pause and 0 to resume, for 506 the
// time to jump to.
LogicMessage handleRequest(int code, int handle, int value4)
{
    LogicMessage m;
    m.code = code;
    m.value3 = handle;
    m.value4 = value4;
    qstrncpy(m.text1, "7", sizeof m.text1);
    return m;
}

// Answers hold records of 616 bytes in a row, each with its begin time at offset 16, so record 1
// is read at byte 632. memcpy avoids relying on the alignment of the data.
qint64 beginOf(const LogicMessage &m, int i)
{
    qint64 v = 0;
    std::memcpy(&v, static_cast<const unsigned char *>(m.data) + i * 616 + 16, sizeof v);
    return v;
}

} // namespace

class TestSimRecordedPlayback : public QObject
{
    Q_OBJECT
    std::unique_ptr<SimTestSurface> surface;
    int handle = 0;

private slots:
    // Each test gets a fresh surface, whose handle also identifies the playback in the calls to
    // SimReplayFamily.
    void init()
    {
        surface.reset(new SimTestSurface);
        handle = surface->handle;
    }
    void cleanup() { surface.reset(); }

    void historyIsTheSameEveryTime()
    {
        const QDate day = recordingDay();
        const auto a = SimRecordedHistory::segments(4, 0, at(day, 0), at(day, 23, 59, 59), 0);
        const auto b = SimRecordedHistory::segments(4, 0, at(day, 0), at(day, 23, 59, 59), 0);
        QCOMPARE(a.size(), b.size());
        QVERIFY(a.size() > 15);
        for (int i = 0; i < a.size(); ++i)
            QCOMPARE(a[i].begin, b[i].begin);
        // The previous day's last segment reaches into this day; this day's
        // last one runs over midnight.
        QCOMPARE(a.first().begin, at(day.addDays(-1), 23));
        QCOMPARE(a.first().end, at(day, 0, 29, 59));
        // The segment that starts at 23:00 ends on the next day at 00:29:59. This is why
        // recordingDay() wants both neighbouring days to record as well.
        QCOMPARE(a.last().begin, at(day, 23));
        QCOMPARE(a.last().end, at(day.addDays(1), 0, 29, 59));
        // The lunch gap.
        for (const auto &s : a)
            QVERIFY(s.end < at(day, 12) || s.begin > at(day, 12, 59, 59));
    }

    void historyGapsAndKinds_data()
    {
        QTest::addColumn<int>("videoIn");
        QTest::addColumn<int>("channel0");
        QTest::addColumn<int>("type");
        // The number of segments between 00:30 and 22:59:59. Type 0 asks for every kind, while
        // each of the other types finds a single segment in the day.
        QTest::addColumn<int>("count");
        QTest::newRow("last of four channels records nothing") << 4 << 3 << 0 << 0;
        // The gap belongs to the last channel of a device with four channels, so the last of two
        // records like the others.
        QTest::newRow("last of two channels records") << 2 << 1 << 0 << 21;
        QTest::newRow("alarm hour") << 4 << 0 << 3 << 1;
        QTest::newRow("motion hour") << 4 << 0 << 2 << 1;
        QTest::newRow("external alarm hour") << 4 << 0 << 1 << 1;
        QTest::newRow("card hour") << 4 << 0 << 5 << 1;
        QTest::newRow("no such channel") << 4 << 4 << 0 << 0;
    }
    void historyGapsAndKinds()
    {
        QFETCH(int, videoIn);
        QFETCH(int, channel0);
        QFETCH(int, type);
        QFETCH(int, count);
        // The window also ends at 22:59:59, which keeps out the segment that begins at 23:00 and
        // runs past midnight.
        const QDate day = recordingDay();
        // From 00:30 so the previous day's last segment stays out.
        QCOMPARE(SimRecordedHistory::segments(videoIn, channel0, at(day, 0, 30), at(day, 22, 59, 59), type).size(),
                 count);
    }

    void dayWithoutRecording()
    {
        QDate day(2026, 3, 10);
        while (SimRecordedHistory::dayRecords(day))
            day = day.addDays(1);
        // Starting at 01:00 keeps clear of a segment from the day before, which may reach to
        // 00:29:59 even when this day itself records nothing.
        QVERIFY(SimRecordedHistory::segments(4, 0, at(day, 1), at(day, 22), 0).isEmpty());
    }

    void searchAnswersInBatchesThenEnds()
    {
        SimManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("nvr"));
        SimReplayFamily family;
        // The batch size is a static setting and nothing here sets it back. The next test's
        // searches find two records at most, so they fit into one batch.
        SimRecordSearch::setBatchSize(8);
        const QDate day = recordingDay();
        family.handle(searchRequest(0, 1, at(day, 0, 30), at(day, 22, 59, 59), 4711), 0, ctx);
        QVERIFY(ctx.advance(99).isEmpty());
        // One more millisecond reaches the latency of 100, and all batches and the end answer come
        // out together, in order.
        const QList<LogicMessage> got = ctx.advance(1);
        // 21 segments: 8 + 8 + 5, then the end answer.
        QCOMPARE(got.size(), 4);
        QList<int> counts;
        for (const LogicMessage &m : got) {
            QCOMPARE(m.code, 501);
            QCOMPARE(m.requester, intptr_t(4711));
            QCOMPARE(m.value1, 0);
            QCOMPARE(m.value2, 1);
            QCOMPARE(QByteArray(m.text1), QByteArray("7"));
            counts << int(m.wide2);
        }
        QCOMPARE(counts, (QList<int>{8, 8, 5, 0}));
        // The end answer is told from a batch by its count of 0 in wide2 and its null data
        // pointer.
        QVERIFY(got[3].data == nullptr);
        QCOMPARE(beginOf(got[0], 0), at(day, 0, 30));
        int size = 0;
        // Each record states its own size at offset 96, which must agree with the step of 616 that
        // beginOf() uses.
        std::memcpy(&size, static_cast<const unsigned char *>(got[0].data) + 96, sizeof size);
        QCOMPARE(size, 616);
    }

    void searchSteeringAndOffline()
    {
        SimManualContext ctx(site());
        SimReplayFamily family;
        const QDate day = recordingDay();
        // Not logged in: the end answer at once, refused.
        family.handle(searchRequest(0, 0, at(day, 1), at(day, 2), 1), 0, ctx);
        // take() is called without moving the clock: a refusal for a missing login does not wait
        // for the latency.
        QList<LogicMessage> got = ctx.take();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].value1, -1);
        QCOMPARE(int(got[0].wide2), 0);

        ctx.site().openSession("7", QStringLiteral("nvr"));
        // Only the end answer is held back, so the batch with its two records still arrives. The
        // switch is static and must be turned off again before the next search.
        SimRecordSearch::setLoseEndAnswer(true);
        family.handle(searchRequest(0, 0, at(day, 1), at(day, 2, 30), 2), 0, ctx);
        got = ctx.advance(100);
        QCOMPARE(got.size(), 1);
        QCOMPARE(int(got[0].wide2), 2);
        SimRecordSearch::setLoseEndAnswer(false);

        // A forced result turns the search into a single end answer with that result and no
        // records. It stays in force until clearAnswerResults().
        SimReplayFamily::setAnswerResult(501, -5);
        family.handle(searchRequest(0, 0, at(day, 1), at(day, 2), 3), 0, ctx);
        got = ctx.advance(100);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].value1, -5);
        QCOMPARE(int(got[0].wide2), 0);
        SimReplayFamily::clearAnswerResults();
    }

    void playbackPausesSpeedsStepsAndSyncs()
    {
        SimManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("nvr"));
        SimReplayFamily family;
        const QDate day = recordingDay();
        const qint64 begin = at(day, 10);
        family.handle(playRequest(0, handle, begin, at(day, 23, 59, 59)), 0, ctx);
        QCOMPARE(ctx.advance(100).at(0).code, 503);
        // The playback reports its position once a second in value4, so one second at normal speed
        // gives begin + 1.
        QCOMPARE(qint64(ctx.advance(1000).at(0).value4), begin + 1);

        family.handle(handleRequest(504, handle, 1), 0, ctx);   // pause
        QCOMPARE(ctx.advance(100).at(0).code, 504);
        int playing = -1, paused = -1, stepped = -1, rate = -1;
        // Each output pointer may be null when its value is not wanted. The return value is the
        // current position, which the later calls use on its own.
        SimReplayFamily::playInfo(handle, &playing, &paused, &stepped, &rate, nullptr, nullptr);
        QCOMPARE(playing, 0);
        QCOMPARE(paused, 1);
        QCOMPARE(rate, 25);   // normal speed, as for every playback of the back end
        QVERIFY(ctx.advance(3000).isEmpty());
        family.handle(handleRequest(504, handle, 0), 0, ctx);   // resume
        ctx.advance(100);
        // These 900 ms and the 100 before them make one second since the resume request, so
        // playback runs on from the request and not from its answer. The 3 seconds of pause add
        // nothing: the position is begin + 2.
        QList<LogicMessage> got = ctx.advance(900);
        QCOMPARE(got.size(), 1);
        QCOMPARE(qint64(got[0].value4), begin + 2);

        QCOMPARE(SimReplayFamily::faster(handle), 0);
        SimReplayFamily::playInfo(handle, nullptr, nullptr, nullptr, &rate, nullptr, nullptr);
        QCOMPARE(rate, 50);
        // At double speed one second of clock covers two of the recording, from begin + 2 to begin
        // + 4. At 4x the next second leads to begin + 8.
        QCOMPARE(qint64(ctx.advance(1000).at(0).value4), begin + 4);
        QCOMPARE(SimReplayFamily::faster(handle), 0);   // 4x
        SimReplayFamily::playInfo(handle, nullptr, nullptr, nullptr, &rate, nullptr, nullptr);
        // The rate is a step on a scale and not a multiple of the speed: 4x reads 75, not 100.
        QCOMPARE(rate, 75);
        QCOMPARE(qint64(ctx.advance(1000).at(0).value4), begin + 8);
        // Going back to normal first makes slower() count from 25, so 12 is one step below normal
        // speed.
        QCOMPARE(SimReplayFamily::normal(handle), 0);
        QCOMPARE(SimReplayFamily::slower(handle), 0);
        SimReplayFamily::playInfo(handle, nullptr, nullptr, nullptr, &rate, nullptr, nullptr);
        QCOMPARE(rate, 12);
        SimReplayFamily::normal(handle);

        QCOMPARE(SimReplayFamily::step(handle, false), 0);
        SimReplayFamily::playInfo(handle, &playing, &paused, &stepped, nullptr, nullptr, nullptr);
        QCOMPARE(playing, 0);
        QCOMPARE(stepped, 1);
        // The clock has not moved since begin + 8, so the added second comes from the step alone.
        QCOMPARE(SimReplayFamily::playInfo(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), begin + 9);
        QCOMPARE(SimReplayFamily::step(handle + 1000, false), -1);
        SimReplayFamily::normal(handle);

        family.handle(handleRequest(506, handle, int(begin + 600)), 0, ctx);
        // The jump takes effect as soon as the request is handled, before its answer is due.
        QCOMPARE(SimReplayFamily::playInfo(handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), begin + 600);
    }

    void offlineDeviceEndsItsPlaybacks()
    {
        SimManualContext ctx(site());
        ctx.site().openSession("7", QStringLiteral("nvr"));
        SimReplayFamily family;
        const QDate day = recordingDay();
        family.handle(playRequest(1, handle, at(day, 10), at(day, 23, 59, 59)), 0, ctx);
        // Runs past the answer at 100 and the first position report at 1100, so that neither is
        // counted after the session closes.
        ctx.advance(1100);
        ctx.site().closeSession("7");
        const QList<LogicMessage> got = ctx.advance(1000);
        // The one message is the end notice 516. A position report in the same second would make
        // it two, so the reports must stop with the session.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].code, 516);
        QVERIFY(!SimReplayFamily::isReplayHandle(handle));
        // The renderer has to let go of the handle as well, or it would go on drawing for a
        // playback that no longer exists.
        QVERIFY(!SimVideoRenderer::instance()->isActive(handle));
    }
};

QTEST_MAIN(TestSimRecordedPlayback)
#include "tst_SimRecordedPlayback.moc"
